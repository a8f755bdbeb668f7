#include "xml/XmlNodePool.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <new>

namespace fluvora::xml {

namespace {
constexpr std::size_t kAlign = 8;
constexpr std::size_t kLargestChunk = 65536;
constexpr std::size_t kHeader = sizeof(void*); // the block's chunk, none for a loose block

constexpr std::size_t RoundUp(std::size_t n) {
    return (n + kAlign - 1) & ~(kAlign - 1);
}
constexpr std::size_t SlotBytes(std::size_t size) {
    return kHeader + RoundUp(size);
}
} // namespace

struct XmlNodePool::Chunk {
    std::size_t live = 0;  // blocks handed out and not yet released
    std::size_t used = 0;  // bytes handed out from the data area
    std::size_t bytes = 0; // size of the data area
    bool retired = false;  // the pool hands out nothing more from it
    unsigned char* data() { return reinterpret_cast<unsigned char*>(this) + sizeof(Chunk); }
};

XmlNodePool::~XmlNodePool() {
    if (current_)
        Retire(current_);
}

void XmlNodePool::Free(Chunk* chunk) noexcept {
    const std::size_t total = sizeof(Chunk) + chunk->bytes;
    ASAN_UNPOISON_MEMORY_REGION(chunk->data(), chunk->bytes);
    chunk->~Chunk();
    ::operator delete(static_cast<void*>(chunk), total);
}

void XmlNodePool::Retire(Chunk* chunk) noexcept {
    chunk->retired = true;
    if (chunk->live == 0)
        Free(chunk);
}

void* XmlNodePool::Allocate(std::size_t size) {
    const std::size_t slot = SlotBytes(size);
    if (slot > kLargestChunk / 4)
        return AllocateLoose(size);
    if (!current_ || current_->used + slot > current_->bytes) {
        const std::size_t bytes = std::max(nextBytes_, slot);
        Chunk* chunk = new (::operator new(sizeof(Chunk) + bytes)) Chunk;
        chunk->bytes = bytes;
        ASAN_POISON_MEMORY_REGION(chunk->data(), bytes);
        if (current_)
            Retire(current_);
        current_ = chunk;
        nextBytes_ = std::min(nextBytes_ * 2, kLargestChunk);
    }
    unsigned char* at = current_->data() + current_->used;
    ASAN_UNPOISON_MEMORY_REGION(at, slot);
    current_->used += slot;
    ++current_->live;
    new (at) void*(current_);
    return at + kHeader;
}

void* XmlNodePool::AllocateLoose(std::size_t size) {
    auto* at = static_cast<unsigned char*>(::operator new(SlotBytes(size)));
    new (at) void*(nullptr);
    return at + kHeader;
}

void XmlNodePool::Release(void* memory, std::size_t size) noexcept {
    if (!memory)
        return;
    unsigned char* at = static_cast<unsigned char*>(memory) - kHeader;
    auto* chunk = static_cast<Chunk*>(*reinterpret_cast<void**>(at));
    if (!chunk) {
        ::operator delete(static_cast<void*>(at), SlotBytes(size));
        return;
    }
    ASAN_POISON_MEMORY_REGION(at, SlotBytes(size));
    if (--chunk->live > 0)
        return;
    if (chunk->retired)
        Free(chunk);
    else
        chunk->used = 0; // every block in it is gone: the pool starts it over
}

} // namespace fluvora::xml
