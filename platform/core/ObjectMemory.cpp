#include "platform/core/ObjectMemory.h"

#include <array>
#include <atomic>

#include "platform/core/SpinLock.h"

namespace platform::detail {

#if defined(__SANITIZE_ADDRESS__)

void* AllocateObjectMemory(std::size_t size, MemoryPool) {
    return ::operator new(size);
}
void FreeObjectMemory(void* memory, std::size_t size, MemoryPool) noexcept {
    ::operator delete(memory, size);
}

#else

namespace {

constexpr std::size_t kGrain = 16;  // the heap's alignment; every slot size is a multiple of it
constexpr std::size_t kLargest = 512;
constexpr std::size_t kClasses = kLargest / kGrain;
// Slabs start on a cache line, so slots of 64 or 128 bytes never straddle two lines.
constexpr std::size_t kSlabBytes = 64 * 1024;
constexpr std::align_val_t kSlabAlignment{64};

struct FreeSlot {
    FreeSlot* next;
};

// One size of slot. Objects are made and freed on the main thread almost always; the lock only
// keeps a loading thread's asset from racing it.
struct SizeClass {
    std::atomic_flag busy;
    FreeSlot* free = nullptr;
    char* next = nullptr;  // the unused rest of the newest slab
    char* end = nullptr;
};

// Never destroyed: objects with static lifetime may be freed after every other static is gone.
// The slabs stay reachable from here for the run.
using Pool = std::array<SizeClass, kClasses>;
Pool& PoolOf(MemoryPool which) {
    static auto* pools = new std::array<Pool, kMemoryPools>();
    return (*pools)[static_cast<std::size_t>(which)];
}

std::size_t ClassOf(std::size_t size) {
    return (size + kGrain - 1) / kGrain - 1;
}

}  // namespace

void* AllocateObjectMemory(std::size_t size, MemoryPool pool) {
    if (size == 0 || size > kLargest) return ::operator new(size);
    const std::size_t index = ClassOf(size);
    const std::size_t slot = (index + 1) * kGrain;
    SizeClass& sizeClass = PoolOf(pool)[index];
    const SpinLockGuard lock(sizeClass.busy);
    if (FreeSlot* reused = sizeClass.free) {
        sizeClass.free = reused->next;
        return reused;
    }
    if (sizeClass.next == nullptr || static_cast<std::size_t>(sizeClass.end - sizeClass.next) < slot) {
        sizeClass.next = static_cast<char*>(::operator new(kSlabBytes, kSlabAlignment));
        sizeClass.end = sizeClass.next + kSlabBytes / slot * slot;
    }
    void* fresh = sizeClass.next;
    sizeClass.next += slot;
    return fresh;
}

void FreeObjectMemory(void* memory, std::size_t size, MemoryPool pool) noexcept {
    if (memory == nullptr) return;
    if (size == 0 || size > kLargest) {
        ::operator delete(memory, size);
        return;
    }
    SizeClass& sizeClass = PoolOf(pool)[ClassOf(size)];
    const SpinLockGuard lock(sizeClass.busy);
    auto* slot = static_cast<FreeSlot*>(memory);
    slot->next = sizeClass.free;
    sizeClass.free = slot;
}

#endif

}  // namespace platform::detail
