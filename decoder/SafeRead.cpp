#include "SafeRead.h"
#include <vector>
#include "FaultProofCopy.h"
#include "ReadablePages.h"

namespace {
using ReadablePages::kPageSize;

constexpr DWORD kReadableProtections =
    PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;

// Every page of the range is committed and readable (no guard page either).
// Pages found so are remembered: the next read of them asks nothing.
bool IsReadable(ULONG_PTR address, size_t size) {
    if (ReadablePages::Known(address, size)) return true;
    const ULONG_PTR start = address, end = address + size;
    if (end < address) return false;
    while (address < end) {
        MEMORY_BASIC_INFORMATION region;
        if (!VirtualQuery(reinterpret_cast<const void*>(address), &region, sizeof region)) return false;
        if (region.State != MEM_COMMIT || !(region.Protect & kReadableProtections) || (region.Protect & PAGE_GUARD))
            return false;
        address = reinterpret_cast<ULONG_PTR>(region.BaseAddress) + region.RegionSize;
    }
    ReadablePages::Remember(start, end);
    return true;
}

// The protection check keeps guard pages and reserved memory out; the copy
// itself survives memory that another thread frees or protects after the
// check (or after its pages were remembered). The query is the only system
// call, and a page is queried once while it stays readable: a read costs
// well under a microsecond, not a round trip through the kernel.
bool ReadOwnMemory(ULONG_PTR address, void* buffer, size_t size) {
    if (!IsReadable(address, size)) return false;
    if (FaultProofCopy(buffer, reinterpret_cast<const void*>(address), size)) return true;
    ReadablePages::Forget(address, address + size);
    return false;
}

// A string is copied in pieces of at most this many bytes (and never across a
// page end), so a short text costs a short copy.
constexpr size_t kStringPieceBytes = 512;

// Reads units of type Char up to the terminator, one page at a time so that a
// string that ends just before an unreadable page is still read whole.
template <typename Char>
bool ReadTerminated(ULONG_PTR address, std::vector<Char>& units, int maxUnits) {
    units.clear();
    if (!address) return false;
    while (static_cast<int>(units.size()) < maxUnits) {
        ULONG_PTR next = address + units.size() * sizeof(Char);
        size_t toPageEnd = static_cast<size_t>(kPageSize - next % kPageSize);
        size_t chunk = (toPageEnd < kStringPieceBytes ? toPageEnd : kStringPieceBytes) / sizeof(Char);
        if (chunk == 0) chunk = 1;
        size_t room = static_cast<size_t>(maxUnits) - units.size();
        if (chunk > room) chunk = room;
        size_t have = units.size();
        units.resize(have + chunk);
        if (!ReadOwnMemory(next, &units[have], chunk * sizeof(Char))) {
            units.resize(have);
            return have > 0;
        }
        for (size_t i = have; i < units.size(); ++i) {
            if (units[i] == 0) {
                units.resize(i);
                return true;
            }
        }
    }
    return true;
}
}  // namespace

bool SafeRead(ULONG_PTR address, void* buffer, size_t size) {
    if (size == 0) return true;
    if (!address || !buffer) return false;
    return ReadOwnMemory(address, buffer, size);
}

bool SafeReadWideString(ULONG_PTR address, WString& text, int maxUnits) {
    std::vector<wchar_t> units;
    bool ok = ReadTerminated(address, units, maxUnits);
    text = units.empty() ? WString() : WString(units.data(), static_cast<int>(units.size()));
    return ok;
}

bool SafeReadAnsiString(ULONG_PTR address, WString& text, int maxUnits) {
    std::vector<char> units;
    bool ok = ReadTerminated(address, units, maxUnits);
    text = units.empty() ? WString() : WString(units.data(), static_cast<int>(units.size()));
    return ok;
}
