// The number of GDI objects the process holds, for tests that look for leaks
// over repeated runs. GetGuiResources answers on Windows; Wine only stubs it,
// and there the count is read from the process's GDI handle table, which the
// PEB points to (in a 32-bit process of Wine's WoW64, the 64-bit PEB, reached
// through the TEB's offset to its 64-bit TEB). Any thread.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstring>

namespace testing_support {

namespace gdi_count_detail {

// One entry of the shared GDI handle table (the same 24 bytes in 32- and 64-bit
// processes); Type is 0 for a free entry.
struct SHandleEntry {
    uint64_t object;
    uint32_t owner;
    uint16_t unique;
    uint8_t type;
    uint8_t flags;
    uint64_t user;
};
static_assert(sizeof(SHandleEntry) == 24, "the table's entry layout");

constexpr int kTableEntries = 0x10000;

// The calling thread's TEB, asked of ntdll (reading it through the segment
// register trips the compiler's bounds check).
inline const BYTE* CurrentTeb() {
    struct SThreadBasicInformation {
        LONG exitStatus;
        void* teb;
        void* clientId[2];
        ULONG_PTR affinity;
        LONG priority;
        LONG basePriority;
    } info = {};
    using PfnQuery = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
    auto query = reinterpret_cast<PfnQuery>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationThread")));
    if (!query || query(GetCurrentThread(), 0, &info, sizeof(info), nullptr) != 0) return nullptr;
    return static_cast<const BYTE*>(info.teb);
}

template <typename T>
T ReadAt(const BYTE* base, ptrdiff_t offset) {
    T value;
    memcpy(&value, base + offset, sizeof(value));
    return value;
}

inline const SHandleEntry* HandleTable() {
    const BYTE* teb = CurrentTeb();
    if (!teb) return nullptr;
    const BYTE* peb = ReadAt<const BYTE*>(teb, sizeof(void*) == 8 ? 0x60 : 0x30);
    if (!peb) return nullptr;
#ifdef _WIN64
    return ReadAt<const SHandleEntry*>(peb, 0xF8);
#else
    if (auto table = ReadAt<const SHandleEntry*>(peb, 0x94)) return table;
    const LONG toTeb64 = ReadAt<LONG>(teb, 0xFDC);
    if (!toTeb64) return nullptr;
    const uint64_t peb64 = ReadAt<uint64_t>(teb + toTeb64, 0x60);
    if (!peb64 || peb64 > 0xFFFFFFFFu) return nullptr;
    const uint64_t table = ReadAt<uint64_t>(reinterpret_cast<const BYTE*>(static_cast<uintptr_t>(peb64)), 0xF8);
    return table && table <= 0xFFFFFFFFu ? reinterpret_cast<const SHandleEntry*>(static_cast<uintptr_t>(table))
                                         : nullptr;
#endif
}

}  // namespace gdi_count_detail

// -1 when neither way answers.
inline int ProcessGdiObjectCount() {
    SetLastError(0);
    const DWORD counted = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    if (counted > 0) return static_cast<int>(counted);
    const gdi_count_detail::SHandleEntry* table = gdi_count_detail::HandleTable();
    if (!table) return -1;
    int used = 0;
    for (int i = 0; i < gdi_count_detail::kTableEntries; ++i) used += table[i].type != 0;
    return used;
}

}  // namespace testing_support
