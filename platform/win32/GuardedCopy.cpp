// The copy routine in assembly, so that its instructions, and what a fault in
// them leaves in the registers, are known. It uses only volatile registers
// and no stack: rsi and rdi, which rep movsb needs and the caller keeps, wait
// in r10 and r11. Resuming at the fault label is then a plain return.
#include "platform/win32/GuardedCopy.h"

#include <windows.h>

#include <cstdint>
#include <mutex>

extern "C" const char kelvane_GuardedCopyFault[];

// rcx: destination, rdx: source, r8: n. Short copies (the words and points
// of a series) move 4 bytes, then 1, at a time: each word then comes back
// from the store that wrote it (wider moves made the 4-byte reads of a
// series slower than memcpy). Long ones (whole frames) use rep movsb, which
// the processor runs at memcpy's speed.
asm(R"(
    .text
    .p2align 4
    .globl kelvane_GuardedCopy
    .def kelvane_GuardedCopy; .scl 2; .type 32; .endef
kelvane_GuardedCopy:
    movq %rsi, %r10
    movq %rdi, %r11
    movl $1, %eax
    cmpq $256, %r8
    jae 4f
    cmpq $4, %r8
    jb 2f
1:  movl (%rdx), %r9d
    movl %r9d, (%rcx)
    addq $4, %rdx
    addq $4, %rcx
    subq $4, %r8
    cmpq $4, %r8
    jae 1b
2:  testq %r8, %r8
    jz 3f
    movzbl (%rdx), %r9d
    movb %r9b, (%rcx)
    incq %rdx
    incq %rcx
    decq %r8
    jmp 2b
3:  ret
4:  movq %rdx, %rsi
    movq %rcx, %rdi
    movq %r8, %rcx
    rep movsb
    movq %r10, %rsi
    movq %r11, %rdi
    ret
    .globl kelvane_GuardedCopyFault
kelvane_GuardedCopyFault:
    movq %r10, %rsi
    movq %r11, %rdi
    xorl %eax, %eax
    ret
)");

namespace platform::win32 {
namespace {

// A read of the source inside the routine that the system could not serve.
// Windows raises EXCEPTION_IN_PAGE_ERROR for a page whose storage failed;
// Wine raises an access violation for a page the file no longer holds. Both
// carry the kind of access first: 0 for a read (a fault on the destination
// is a write, never ours).
LONG CALLBACK OnCopyFault(EXCEPTION_POINTERS* fault) {
    const EXCEPTION_RECORD& record = *fault->ExceptionRecord;
    const auto at = fault->ContextRecord->Rip;
    const bool pageUnreadable =
        record.ExceptionCode == EXCEPTION_IN_PAGE_ERROR || record.ExceptionCode == EXCEPTION_ACCESS_VIOLATION;
    const bool inTheCopy = at >= reinterpret_cast<uintptr_t>(&kelvane_GuardedCopy) &&
                           at < reinterpret_cast<uintptr_t>(kelvane_GuardedCopyFault);
    if (!pageUnreadable || !inTheCopy || record.NumberParameters < 2 || record.ExceptionInformation[0] != 0)
        return EXCEPTION_CONTINUE_SEARCH;
    fault->ContextRecord->Rip = reinterpret_cast<uintptr_t>(kelvane_GuardedCopyFault);
    return EXCEPTION_CONTINUE_EXECUTION;
}

}  // namespace

void InstallGuardedCopyHandler() {
    static std::once_flag installed;
    std::call_once(installed, [] { ::AddVectoredExceptionHandler(1, OnCopyFault); });
}

}  // namespace platform::win32
