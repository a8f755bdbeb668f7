#pragma once
#include <sanitizer/asan_interface.h>

#include <cstddef>
#include <new>

namespace fluvora::xml {

// Memory for a document's nodes and attribute lists, handed out from chunks of up to 64 KiB instead of
// one heap block each. Every block records its chunk in front of itself and every chunk counts its live
// blocks, so the ownership rules of nodes stay as they are: a node may outlive its document (extracted,
// or moved to another document) and its memory is given back whenever it is deleted. A chunk is freed
// once the pool has moved past it (or is gone) and its last block is released.
class XmlNodePool {
public:
    XmlNodePool() = default;
    ~XmlNodePool();
    XmlNodePool(const XmlNodePool&) = delete;
    XmlNodePool& operator=(const XmlNodePool&) = delete;

    // Blocks are aligned for objects of up to eight-byte alignment.
    void* Allocate(std::size_t size) {
        const std::size_t slot = kHeader + ((size + 7) & ~std::size_t(7));
        if (current_ && current_->used + slot <= current_->bytes) {
            unsigned char* at = current_->data() + current_->used;
            ASAN_UNPOISON_MEMORY_REGION(at, slot);
            current_->used += slot;
            ++current_->live;
            new (at) Chunk*(current_);
            return at + kHeader;
        }
        return allocateInNewChunk(size);
    }
    // A block of its own from the heap, released the same way (nodes without a document).
    static void* AllocateLoose(std::size_t size);
    // size: the size that was asked for.
    static void Release(void* memory, std::size_t size) noexcept;

private:
    static constexpr std::size_t kHeader = sizeof(void*); // the block's chunk, none for a loose block
    struct Chunk {
        std::size_t live = 0;  // blocks handed out and not yet released
        std::size_t used = 0;  // bytes handed out from the data area
        std::size_t bytes = 0; // size of the data area
        bool retired = false;  // the pool hands out nothing more from it
        unsigned char* data() { return reinterpret_cast<unsigned char*>(this) + sizeof(Chunk); }
    };
    static_assert(sizeof(Chunk) % 8 == 0);
    void* allocateInNewChunk(std::size_t size);
    static void Retire(Chunk* chunk) noexcept;
    static void Free(Chunk* chunk) noexcept;
    Chunk* current_ = nullptr;
    std::size_t nextBytes_ = 4096;
};

} // namespace fluvora::xml
