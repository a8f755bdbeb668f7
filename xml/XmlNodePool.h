#pragma once
#include <cstddef>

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
    void* Allocate(std::size_t size);
    // A block of its own from the heap, released the same way (nodes without a document).
    static void* AllocateLoose(std::size_t size);
    // size: the size that was asked for.
    static void Release(void* memory, std::size_t size) noexcept;

private:
    struct Chunk;
    static void Retire(Chunk* chunk) noexcept;
    static void Free(Chunk* chunk) noexcept;
    Chunk* current_ = nullptr;
    std::size_t nextBytes_ = 4096;
};

} // namespace fluvora::xml
