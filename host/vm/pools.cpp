#include "host/vm/faults.h"
#include "qvrtc/host_vm.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unordered_map>

namespace qvrtc {

struct VmContext {
    int Users = 0;
};

struct VmPool {};

namespace {

struct BlockInfo {
    VmPool* Pool;
    std::size_t Size;
};

constexpr int kFreedFill = 0xDD;

VmContext theContext;
std::unordered_map<void*, BlockInfo> blocks;
int poolCount = 0;
int badFrees = 0;

// The fill makes a use after free show.
void Release(void* block, const BlockInfo& info) {
    std::fill_n(static_cast<volatile unsigned char*>(block), info.Size, kFreedFill);
    std::free(block);
}

} // namespace

VmContext* WINAPI VmGetContext(int) {
    ++theContext.Users;
    return &theContext;
}

void WINAPI VmReleaseContext(VmContext* context) {
    if (context) --context->Users;
}

VmPool* WINAPI VmCreatePool(VmContext*) {
    VmPool* pool = FaultStrikes(VmFault::Allocation) ? nullptr : new (std::nothrow) VmPool;
    if (pool) ++poolCount;
    return pool;
}

void WINAPI VmFreePool(VmContext*, VmPool* pool) {
    if (!pool) return;
    std::erase_if(blocks, [pool](const auto& entry) {
        if (entry.second.Pool != pool) return false;
        Release(entry.first, entry.second);
        return true;
    });
    delete pool;
    --poolCount;
}

void* WINAPI VmAlloc(VmContext*, std::size_t size, VmPool* pool) {
    void* block =
        FaultStrikes(VmFault::Allocation) ? nullptr : std::calloc(std::max<std::size_t>(size, 1), 1);
    if (!block) return nullptr;
    try {
        blocks.emplace(block, BlockInfo{pool, size});
    } catch (const std::bad_alloc&) {
        std::free(block);
        return nullptr;
    }
    return block;
}

void* WINAPI VmRealloc(VmContext* context, void* block, std::size_t size, VmPool* pool) {
    void* moved = VmAlloc(context, size, pool);
    if (!moved) return nullptr;
    if (const auto old = blocks.find(block); old != blocks.end())
        std::memcpy(moved, block, std::min(size, old->second.Size));
    VmFree(context, block);
    return moved;
}

char* WINAPI VmStrDup(VmContext* context, const char* text, VmPool* pool) {
    if (!text) return nullptr;
    const std::size_t size = std::strlen(text) + 1;
    void* copy = VmAlloc(context, size, pool);
    return copy ? static_cast<char*>(std::memcpy(copy, text, size)) : nullptr;
}

void WINAPI VmFree(VmContext*, void* block) {
    if (!block) return;
    const auto entry = blocks.find(block);
    if (entry == blocks.end()) {
        ++badFrees;
        return;
    }
    Release(block, entry->second);
    blocks.erase(entry);
}

void WINAPI VmGetMemoryUse(VmMemoryUse* use) {
    *use = {theContext.Users, poolCount, static_cast<int>(blocks.size()), badFrees};
}

} // namespace qvrtc
