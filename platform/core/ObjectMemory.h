#pragma once
// Where engine objects (and their life blocks) live in memory. Objects of one size share slabs
// and are placed one after another in the order they are made, instead of among the strings and
// vectors made between them: a frame loop over many components then reads memory that lies
// together, and a world of 100,000 objects keeps its per-frame fields in the cache. A freed slot
// goes back to its size's free list, newest first; slabs are kept for the run and reused.
//
// Hazard: under AddressSanitizer every block comes from the heap, so a use after free is still
// caught; a pooled slot would hide it behind the next object of that size.

#include <cstddef>
#include <new>

namespace platform::detail {

// Components, scene objects, other objects and life blocks keep to pools of their own: a loop
// over components then skips no scene objects or life blocks of the same size between them.
enum class MemoryPool { Components, SceneObjects, OtherObjects, Lives };
inline constexpr std::size_t kMemoryPools = 4;

// Memory for `size` bytes, aligned as the heap aligns; throws std::bad_alloc when there is none.
void* AllocateObjectMemory(std::size_t size, MemoryPool pool);
// Gives back memory from AllocateObjectMemory with the same `size` and pool.
void FreeObjectMemory(void* memory, std::size_t size, MemoryPool pool) noexcept;

}  // namespace platform::detail

// Inside a class: its objects (and those of classes derived from it) take their memory from
// `pool`; over-aligned types take the heap's aligned form.
#define VELM_POOLED_MEMORY(pool)                                                                     \
    static void* operator new(std::size_t size) {                                                    \
        return ::platform::detail::AllocateObjectMemory(size, ::platform::detail::MemoryPool::pool); \
    }                                                                                                \
    static void operator delete(void* memory, std::size_t size) noexcept {                           \
        ::platform::detail::FreeObjectMemory(memory, size, ::platform::detail::MemoryPool::pool);    \
    }                                                                                                \
    static void* operator new(std::size_t size, std::align_val_t align) {                            \
        return ::operator new(size, align);                                                          \
    }                                                                                                \
    static void operator delete(void* memory, std::size_t size, std::align_val_t align) noexcept {   \
        ::operator delete(memory, size, align);                                                      \
    }
