#include "xml/XmlNodePool.h"

#include <algorithm>
#include <new>

namespace fluvora::xml {

namespace {
constexpr std::size_t kAlign = 8;
constexpr std::size_t kLargestChunk = 65536;
constexpr std::size_t RoundUp(std::size_t n) {
    return (n + kAlign - 1) & ~(kAlign - 1);
}
constexpr std::size_t SlotBytes(std::size_t size) {
    return sizeof(void*) + RoundUp(size);
}
} // namespace

XmlNodePool::~XmlNodePool() {
    if (current_)
        Retire(current_);
}

void XmlNodePool::Free(Chunk* chunk) noexcept {
    ASAN_UNPOISON_MEMORY_REGION(chunk->data(), chunk->bytes);
    chunk->~Chunk();
    ::operator delete(static_cast<void*>(chunk));
}

void XmlNodePool::Retire(Chunk* chunk) noexcept {
    chunk->retired = true;
    if (chunk->live == 0)
        Free(chunk);
}

void* XmlNodePool::allocateInNewChunk(std::size_t size) {
    const std::size_t slot = SlotBytes(size);
    if (slot > kLargestChunk / 4)
        return AllocateLoose(size);
    const std::size_t bytes = std::max(nextBytes_, slot);
    Chunk* chunk = new (::operator new(sizeof(Chunk) + bytes)) Chunk;
    chunk->bytes = bytes;
    ASAN_POISON_MEMORY_REGION(chunk->data(), bytes);
    if (current_)
        Retire(current_);
    current_ = chunk;
    nextBytes_ = std::min(nextBytes_ * 2, kLargestChunk);
    return Allocate(size);
}

void* XmlNodePool::AllocateLoose(std::size_t size) {
    auto* at = static_cast<unsigned char*>(::operator new(SlotBytes(size)));
    new (at) Chunk*(nullptr);
    return at + sizeof(void*);
}

void XmlNodePool::Release(void* memory, std::size_t size) noexcept {
    if (!memory)
        return;
    unsigned char* at = static_cast<unsigned char*>(memory) - sizeof(void*);
    Chunk* chunk = *reinterpret_cast<Chunk**>(at);
    if (!chunk) {
        ::operator delete(static_cast<void*>(at));
        return;
    }
    ASAN_POISON_MEMORY_REGION(at, SlotBytes(size));
    // The block handed out last is handed out again, so nodes made and dropped at once (comments that
    // SkipComments drops between kept elements) take no room for good.
    if (!chunk->retired && at + SlotBytes(size) == chunk->data() + chunk->used)
        chunk->used -= SlotBytes(size);
    if (--chunk->live > 0)
        return;
    if (chunk->retired)
        Free(chunk);
    else
        chunk->used = 0; // every block in it is gone: the pool starts it over
}

} // namespace fluvora::xml
