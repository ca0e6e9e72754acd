// The common part of every callback entry (i686, GNU as). A procedure's entry code pushes its
// context and calls here; this saves what a __stdcall callee must keep (EBX, ESI, EDI, EBP and
// the x87 control word), runs the dispatcher on a known control word and a clear direction flag,
// and returns into the entry code, whose own `ret 4*n` pops the caller's arguments.
//
// Frame after the prologue (EBP):
//   +0  caller's EBP        +4  return into the entry code   +8  the entry's context
//   +12 the native caller's return address                   +16 first argument

        .intel_syntax noprefix
        .text
        .globl _GxCallbackCommon
        .def _GxCallbackCommon; .scl 2; .type 32; .endef

        .p2align 4
_GxCallbackCommon:
        push ebp
        mov ebp, esp
        push ebx
        push esi
        push edi
        sub esp, 8
        fnstcw word ptr [esp + 4]
        mov eax, dword ptr [ebp + 8]
        // The context starts with the control word the program's thread had; loading one costs
        // more than comparing, and the caller has it already as a rule.
        mov cx, word ptr [esp + 4]
        cmp cx, word ptr [eax]
        je 1f
        fldcw word ptr [eax]
1:      cld
        lea ecx, [ebp + 16]
        push ecx
        push eax
        call _GxCallbackDispatch
        add esp, 8
        fldcw word ptr [esp + 4]
        add esp, 8
        pop edi
        pop esi
        pop ebx
        pop ebp
        ret 4
