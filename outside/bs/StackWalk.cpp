// Stack walk of the faulting context: x64 by the unwind tables every x64
// module carries, x86 by the chain of saved frame pointers.
#include "CrashHandlerApi.h"
#include "ModuleAddress.h"
#include <cstdio>

namespace {
const int kMaxFrames = 64;
ULONG_PTR g_frames[kMaxFrames];
int g_frameCount;
int g_nextFrame;
char g_line[512];

// The walk only ever reads inside the current thread's stack.
// GCC 12 takes NtCurrentTeb's read through the segment register for an
// access to an empty array and warns wherever it is inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
bool InThisStack(ULONG_PTR address, size_t bytes) {
    auto tib = reinterpret_cast<const NT_TIB*>(NtCurrentTeb());
    auto low = reinterpret_cast<ULONG_PTR>(tib->StackLimit);
    auto high = reinterpret_cast<ULONG_PTR>(tib->StackBase);
    return address >= low && address + bytes <= high;
}
#pragma GCC diagnostic pop

#if defined(_WIN64)
int WalkFrames(const CONTEXT& start) {
    CONTEXT context = start;
    int count = 0;
    while (count < kMaxFrames && context.Rip) {
        g_frames[count++] = context.Rip;
        DWORD64 stackBefore = context.Rsp;
        DWORD64 imageBase = 0;
        PRUNTIME_FUNCTION function = RtlLookupFunctionEntry(context.Rip, &imageBase, nullptr);
        if (function) {
            void* handlerData = nullptr;
            DWORD64 establisher = 0;
            RtlVirtualUnwind(UNW_FLAG_NHANDLER, imageBase, context.Rip, function, &context, &handlerData,
                             &establisher, nullptr);
        } else {
            // A leaf function without unwind data: the return address is on top.
            if (!InThisStack(context.Rsp, sizeof(DWORD64))) break;
            context.Rip = *reinterpret_cast<const DWORD64*>(context.Rsp);
            context.Rsp += sizeof(DWORD64);
        }
        if (context.Rsp <= stackBefore || !InThisStack(context.Rsp, 0)) break;
    }
    return count;
}
#else
int WalkFrames(const CONTEXT& start) {
    int count = 0;
    g_frames[count++] = start.Eip;
    ULONG_PTR frame = start.Ebp;
    while (count < kMaxFrames && (frame & 3) == 0 && InThisStack(frame, 2 * sizeof(ULONG_PTR))) {
        auto saved = reinterpret_cast<const ULONG_PTR*>(frame);
        ULONG_PTR returnAddress = saved[1];
        if (!returnAddress) break;
        g_frames[count++] = returnAddress;
        if (saved[0] <= frame) break;  // frames only grow towards the stack base
        frame = saved[0];
    }
    return count;
}
#endif

const char* FormatFrame(DWORD options, int index) {
    ULONG_PTR address = g_frames[index];
    ModuleAddress where;
    DescribeAddress(address, (options & kTraceNearestExport) != 0, where);
    int length = 0;
    auto append = [&](const char* format, auto... values) {
        if (length < 0 || length >= int(sizeof g_line)) return;
        int added = snprintf(g_line + length, sizeof g_line - length, format, values...);
        if (added > 0) length += added;
    };
    if (options & kTraceFrameNumber) append("#%02d ", index);
    if (options & kTraceAddress) append("0x%0*llX ", int(2 * sizeof(ULONG_PTR)), (unsigned long long)address);
    if ((options & kTraceModuleOffset) || options == 0)
        append("%s+0x%llX ", where.moduleName, (unsigned long long)where.offset);
    if ((options & kTraceNearestExport) && where.exportName[0])
        append("(%s+0x%llX)", where.exportName, (unsigned long long)where.exportOffset);
    while (length > 0 && length < int(sizeof g_line) && g_line[length - 1] == ' ') g_line[--length] = 0;
    return g_line;
}
}  // namespace

BS_API const char* __cdecl GetFirstStackTraceString(DWORD options, EXCEPTION_POINTERS* info) {
    g_frameCount = 0;
    g_nextFrame = 0;
    if (!info || !info->ContextRecord) return nullptr;
    g_frameCount = WalkFrames(*info->ContextRecord);
    return GetNextStackTraceString(options, info);
}

BS_API const char* __cdecl GetNextStackTraceString(DWORD options, EXCEPTION_POINTERS*) {
    if (g_nextFrame >= g_frameCount) return nullptr;
    return FormatFrame(options, g_nextFrame++);
}
