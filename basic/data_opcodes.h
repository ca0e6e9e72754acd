#pragma once
// The instructions of the data model: arrays of any shape, records, references; rows of
// GX_INSTRUCTIONS (instructions.h). X after a row's comment: the instruction is followed by an
// Extra instruction holding more operands (its a and b).
// Objects (arrays, records) sit behind a handle in a numeric slot; a position is a byte offset
// into an object's bytes or an index into its Strings. A reference takes three numeric slots:
// the object's handle (0: a frame or global slot), the byte position (or the absolute slot),
// the String position (or the absolute String slot; -N for a String * N at the byte position).
//
// Access families, for T in Long Double Byte Short String Fixed (String * N):
//   GetRecFieldT a=value b=record                X a=offset (String: its number) b=N of String*N
//   SetRecFieldT a=record c=value                X as above
//   GetElemFieldT a=value b=array c=index        a field of element index of a 1-D array: the
//   SetElemFieldT a=array b=index c=value        numbers' at fieldOffset (no Extra), X for Strings
//   GetAtT a=value b=object c=position           X a=offset added to the position b=N
//   SetAtT a=object b=position c=value           X
//   GetRefT a=value b=reference  SetRefT a=reference b=value  (no Fixed)

// clang-format off
#define GX_DATA_ACCESS(X, T, V, WV, GEF, SEF)        \
  X(GetRecField##T,  V,  N,  ,   WV)                  \
  X(SetRecField##T,  N,  ,   V,  )                    \
  X(GetElemField##T, V,  N,  N,  GEF)                 \
  X(SetElemField##T, N,  N,  V,  SEF)                 \
  X(GetAt##T,        V,  N,  N,  WV)                  \
  X(SetAt##T,        N,  N,  V,  )
// The array of records in a global slot (b, or a for a store): no copy of its handle first.
#define GX_DATA_GLOBAL_FIELD(X, T)                      \
  X(GetGlobalElemField##T, N,  GN, N,  WF)                 \
  X(SetGlobalElemField##T, GN, N,  N,  F)
#define GX_DATA_REF(X, T, V, WV)                     \
  X(GetRef##T,       V,  N,  ,   WV)                  \
  X(SetRef##T,       N,  V,  ,   )

// X(name,               a,  b,  c,  flags)
#define GX_DATA_INSTRUCTIONS(X)                                                                    \
  X(Extra,               K,  K,  ,   )   /* never runs: operands of the instruction before it */  \
  X(MaskShort,           N,  N,  ,   W)  /* low 16 bits, sign-extended */                          \
  X(GetElementShort,     N,  N,  N,  W)                                                            \
  X(SetElementShort,     N,  N,  N,  )                                                             \
  X(GetGlobalElementShort, N, GN, N, W)                                                            \
  X(SetGlobalElementShort, GN, N, N, )                                                             \
  X(ElementIndex,        N,  N,  N,  W)  /* element number of array b, indices from c; X a=count */\
  X(FieldIndex,          N,  N,  T,  W)  /* b - low, checked; c names the field; X a=low b=count */\
  X(ReDim,               N,  N,  K,  )   /* array a, lo/hi pairs from b, c=1 Preserve; X a=dims */ \
  X(Erase,               N,  ,   ,   )                                                             \
  X(LBound,              N,  N,  N,  W)  /* array b, dimension c */                                \
  X(UBound,              N,  N,  N,  W)                                                            \
  X(CopyRecord,          N,  N,  N,  )   /* a = b; c: 4 positions; X a=bytes b=Strings */          \
  X(VarPtrAt,            N,  N,  N,  W)  /* object b at position c; X a=offset */                  \
  X(GetBytesAt,          S,  N,  N,  WS) /* the bytes of object b at position c; X a=offset b=count */\
  X(SetBytesAt,          N,  N,  S,  )   /* object a at position b = the bytes of c; X as above */ \
  X(RefLocal,            N,  N,  ,   )   /* reference a (3 slots) to slot b */                     \
  X(RefLocalString,      N,  S,  ,   )                                                             \
  X(RefGlobal,           N,  GN, ,   )                                                             \
  X(RefGlobalString,     N,  GS, ,   )                                                             \
  X(RefAt,               N,  N,  N2, )   /* object b, positions c, c+1; X a, b=offsets (b<0: -N) */\
  GX_DATA_ACCESS(X, Long, N, W, WF, F) GX_DATA_ACCESS(X, Double, N, W, WF, F)                     \
  GX_DATA_ACCESS(X, Byte, N, W, WF, F) GX_DATA_ACCESS(X, Short, N, W, WF, F)                       \
  GX_DATA_ACCESS(X, String, S, WS, WS, ) GX_DATA_ACCESS(X, Fixed, S, WS, WS, )                     \
  GX_DATA_GLOBAL_FIELD(X, Long) GX_DATA_GLOBAL_FIELD(X, Double) GX_DATA_GLOBAL_FIELD(X, Byte)      \
  GX_DATA_GLOBAL_FIELD(X, Short)                                                                   \
  GX_DATA_REF(X, Long, N, W) GX_DATA_REF(X, Double, N, W) GX_DATA_REF(X, Byte, N, W)             \
  GX_DATA_REF(X, Short, N, W) GX_DATA_REF(X, String, S, WS)
// clang-format on
