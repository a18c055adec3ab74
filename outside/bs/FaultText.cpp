// Fault reason and register dump as single lines of 8-bit text.
#include "CrashHandlerApi.h"
#include "ModuleAddress.h"
#include <cstdio>

namespace {
struct ExceptionName {
    DWORD code;
    const char* name;
};

// Maps the common exception codes to their names; NameOf searches it in order and returns "Unknown
// exception" for any other code.
const ExceptionName kExceptionNames[] = {
    {EXCEPTION_ACCESS_VIOLATION, "EXCEPTION_ACCESS_VIOLATION"},
    {EXCEPTION_ARRAY_BOUNDS_EXCEEDED, "EXCEPTION_ARRAY_BOUNDS_EXCEEDED"},
    {EXCEPTION_BREAKPOINT, "EXCEPTION_BREAKPOINT"},
    {EXCEPTION_DATATYPE_MISALIGNMENT, "EXCEPTION_DATATYPE_MISALIGNMENT"},
    {EXCEPTION_FLT_DENORMAL_OPERAND, "EXCEPTION_FLT_DENORMAL_OPERAND"},
    {EXCEPTION_FLT_DIVIDE_BY_ZERO, "EXCEPTION_FLT_DIVIDE_BY_ZERO"},
    {EXCEPTION_FLT_INEXACT_RESULT, "EXCEPTION_FLT_INEXACT_RESULT"},
    {EXCEPTION_FLT_INVALID_OPERATION, "EXCEPTION_FLT_INVALID_OPERATION"},
    {EXCEPTION_FLT_OVERFLOW, "EXCEPTION_FLT_OVERFLOW"},
    {EXCEPTION_FLT_STACK_CHECK, "EXCEPTION_FLT_STACK_CHECK"},
    {EXCEPTION_FLT_UNDERFLOW, "EXCEPTION_FLT_UNDERFLOW"},
    {EXCEPTION_ILLEGAL_INSTRUCTION, "EXCEPTION_ILLEGAL_INSTRUCTION"},
    {EXCEPTION_IN_PAGE_ERROR, "EXCEPTION_IN_PAGE_ERROR"},
    {EXCEPTION_INT_DIVIDE_BY_ZERO, "EXCEPTION_INT_DIVIDE_BY_ZERO"},
    {EXCEPTION_INT_OVERFLOW, "EXCEPTION_INT_OVERFLOW"},
    {EXCEPTION_INVALID_DISPOSITION, "EXCEPTION_INVALID_DISPOSITION"},
    {EXCEPTION_NONCONTINUABLE_EXCEPTION, "EXCEPTION_NONCONTINUABLE_EXCEPTION"},
    {EXCEPTION_PRIV_INSTRUCTION, "EXCEPTION_PRIV_INSTRUCTION"},
    {EXCEPTION_SINGLE_STEP, "EXCEPTION_SINGLE_STEP"},
    {EXCEPTION_STACK_OVERFLOW, "EXCEPTION_STACK_OVERFLOW"},
};

const char* NameOf(DWORD code) {
    for (const ExceptionName& entry : kExceptionNames)
        if (entry.code == code) return entry.name;
    return "Unknown exception";
}

// Index 0 of an access violation's parameters says what the access was.
const char* AccessKind(ULONG_PTR kind) {
    switch (kind) {
    case 0: return "reading";
    case 1: return "writing";
    case 8: return "executing";
    default: return "accessing";
    }
}

// One buffer per function, shared by all callers, so each call overwrites the text the previous
// call returned.
char g_reason[768];
char g_registers[768];
}  // namespace

// Builds "NAME (0xC0000005) in module+0xOFFSET" from the faulting address. For an access violation
// with at least two parameters it appends, for example, ", writing address 0x10".
BS_API const char* __cdecl GetFaultReason(EXCEPTION_POINTERS* info) {
    if (!info || !info->ExceptionRecord) return "No exception information";
    const EXCEPTION_RECORD& record = *info->ExceptionRecord;
    ModuleAddress where;
    DescribeAddress(reinterpret_cast<ULONG_PTR>(record.ExceptionAddress), true, where);
    int length = snprintf(g_reason, sizeof g_reason, "%s (0x%08lX) in %s+0x%llX", NameOf(record.ExceptionCode),
                          static_cast<unsigned long>(record.ExceptionCode), where.moduleName,
                          static_cast<unsigned long long>(where.offset));
    // snprintf returns the length it needed, so the second part is appended only when the first
    // part fit; otherwise g_reason + length would point past the buffer.
    if (length > 0 && length < int(sizeof g_reason) && record.ExceptionCode == EXCEPTION_ACCESS_VIOLATION &&
        record.NumberParameters >= 2) {
        snprintf(g_reason + length, sizeof g_reason - length, ", %s address 0x%llX",
                 AccessKind(record.ExceptionInformation[0]),
                 static_cast<unsigned long long>(record.ExceptionInformation[1]));
    }
    return g_reason;
}

// Formats the faulting thread's registers on one line, using the 64-bit or 32-bit layout chosen at
// compile time. The 64-bit line is about 370 characters (17 fields of about 21 plus EFLAGS), well
// under the 768-character buffer.
BS_API const char* __cdecl GetRegisterString(EXCEPTION_POINTERS* info) {
    if (!info || !info->ContextRecord) return "No register information";
    const CONTEXT& c = *info->ContextRecord;
#if defined(_WIN64)
    snprintf(g_registers, sizeof g_registers,
             "RAX=%016llX RBX=%016llX RCX=%016llX RDX=%016llX RSI=%016llX RDI=%016llX RBP=%016llX "
             "RSP=%016llX R8=%016llX R9=%016llX R10=%016llX R11=%016llX R12=%016llX R13=%016llX "
             "R14=%016llX R15=%016llX RIP=%016llX EFLAGS=%08lX",
             c.Rax, c.Rbx, c.Rcx, c.Rdx, c.Rsi, c.Rdi, c.Rbp, c.Rsp, c.R8, c.R9, c.R10, c.R11, c.R12, c.R13,
             c.R14, c.R15, c.Rip, static_cast<unsigned long>(c.EFlags));
#else
    snprintf(g_registers, sizeof g_registers,
             "EAX=%08lX EBX=%08lX ECX=%08lX EDX=%08lX ESI=%08lX EDI=%08lX EBP=%08lX ESP=%08lX EIP=%08lX "
             "EFLAGS=%08lX CS=%04lX SS=%04lX DS=%04lX ES=%04lX FS=%04lX GS=%04lX",
             c.Eax, c.Ebx, c.Ecx, c.Edx, c.Esi, c.Edi, c.Ebp, c.Esp, c.Eip, c.EFlags, c.SegCs, c.SegSs, c.SegDs,
             c.SegEs, c.SegFs, c.SegGs);
#endif
    return g_registers;
}
