// The native-call thunk (i686, GNU as). It links an exception registration onto fs:[0] whose
// handler (native_call.cpp) brings execution back to GxNativeCallRecover with the stack of this
// frame, so neither a fault nor a wrong ESP inside the callee leaves this function broken.
//
// Frame, from the registration upwards (ESP = registration while the recovery runs):
//   +0  next registration        +4  handler
//   +8  this function's EBP      +12 GxNativeCallResult*
//   +16 x87 control word         +20 saved EDI, ESI, EBX, EBP, return address, arguments
// Below the registration lies a gap of GAP bytes before the callee's arguments: a callee that
// moves ESP up a little and then faults has the exception dispatched below its ESP, which then
// still lies below the registration instead of over it.

        .intel_syntax noprefix
        .set GAP, 512
        .set STATUS_UNBALANCED, 1
        .set STATUS_FAULT, 2
        .set EXCEPTION_STACK_OVERFLOW, 0xC00000FD
        .set MAX_WALK, 64

        .text
        .globl _GxNativeCall
        .globl _GxNativeCallRecover
        .globl _GxNativeCallResume
        .def _GxNativeCall; .scl 2; .type 32; .endef
        .def _GxNativeCallRecover; .scl 2; .type 32; .endef
        .def _GxNativeCallResume; .scl 2; .type 32; .endef

// int GxNativeCall(void* address, const uint32_t* args, int count, GxNativeCallResult* result)
        .p2align 4
_GxNativeCall:
        push ebp
        mov ebp, esp
        push ebx
        push esi
        push edi
        sub esp, 4
        fnstcw word ptr [esp]
        push dword ptr [ebp + 20]
        push ebp
        push OFFSET _GxNativeCallHandler
        push dword ptr fs:[0]
        mov dword ptr fs:[0], esp
        sub esp, GAP

        mov ecx, dword ptr [ebp + 16]
        mov edx, dword ptr [ebp + 12]
        test ecx, ecx
        jle 2f
1:      push dword ptr [edx + ecx * 4 - 4]
        dec ecx
        jnz 1b
2:      call dword ptr [ebp + 8]

        // Only EAX and the chain of registrations (fs:[0]) are trusted from here on. Ours is
        // the head, unless the callee returned with registrations of its own still linked: then
        // it lies further down. The walk never leaves the thread's stack and ends after
        // MAX_WALK links, so a destroyed chain cannot fault or loop here.
        // EBX, ESI and EDI come back from this frame later, so they are free to use.
        mov ecx, dword ptr fs:[0]
        mov ebx, MAX_WALK
5:      cmp ecx, dword ptr fs:[8]
        jb 6f
        mov edx, ecx
        add edx, 8
        jc 6f
        cmp edx, dword ptr fs:[4]
        ja 6f
        test ecx, 3
        jnz 6f
        cmp dword ptr [ecx + 4], OFFSET _GxNativeCallHandler
        je 3f
        mov ecx, dword ptr [ecx]
        dec ebx
        jnz 5b
6:      call _GxNativeCallLostFrame

3:      mov edx, esp
        sub edx, ecx
        add edx, GAP
        mov esp, ecx
        mov ebp, dword ptr [esp + 8]
        mov ecx, dword ptr [esp + 12]
        mov dword ptr [ecx], eax
        mov dword ptr [ecx + 8], edx
        pop dword ptr fs:[0]
        add esp, 16
        cld
        xor eax, eax
        test edx, edx
        setnz al
        pop edi
        pop esi
        pop ebx
        pop ebp
        ret

// Entered with ESP at the registration, from the handler's context or from GxNativeCallResume.
        .p2align 4
_GxNativeCallRecover:
        mov ebp, dword ptr [esp + 8]
        mov ecx, dword ptr [esp + 12]
        fninit
        fldcw word ptr [esp + 16]
        cld
        mov dword ptr [ecx], 0
        mov dword ptr [ecx + 8], 0
        pop dword ptr fs:[0]
        add esp, 16
        // A stack overflow used up the guard page; without a new one the next would be fatal.
        cmp dword ptr [ecx + 4], EXCEPTION_STACK_OVERFLOW
        jne 7f
        call _GxNativeCallRestoreStackGuard
7:      mov eax, STATUS_FAULT
        pop edi
        pop esi
        pop ebx
        pop ebp
        ret

// void GxNativeCallResume(void* registration): leaves the exception dispatch for good.
_GxNativeCallResume:
        mov esp, dword ptr [esp + 4]
        jmp _GxNativeCallRecover
