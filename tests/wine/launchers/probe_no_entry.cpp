// A TORVENCC.DLL that loads but has no GX_ExecuteMemory: the launchers must refuse it.
extern "C" __declspec(dllexport) int GX_SomethingElse(void) { return 0; }
