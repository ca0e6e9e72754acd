#pragma once
// The instructions of the data model: arrays of any shape, records, references. Operands as in
// bytecode.h; X marks an instruction followed by an Extra instruction holding more operands.
// Objects (arrays, records) sit behind a handle in a numeric slot; a position is a byte offset
// into an object's bytes or an index into its Strings. A reference takes three numeric slots:
// the object's handle (0: a frame or global slot), the byte position (or the absolute slot),
// the String position (or the absolute String slot; -N for a String * N at the byte position).
//
// Access families, for T in Long Double Byte Short String Fixed (String * N):
//   GetRecFieldT a=value b=N(record)            X a=offset (String: its number) b=N of String * N
//   SetRecFieldT a=N(record) c=value            X as above
//   GetElemFieldT a=value b=N(array) c=N(index) X: a field of element index of a 1-D array
//   SetElemFieldT a=N(array) b=N(index) c=value X
//   GetAtT a=value b=N(object) c=N(position)    X a=offset added to the position b=N
//   SetAtT a=N(object) b=N(position) c=value    X
//   GetRefT a=value b=N(reference)  SetRefT a=N(reference) b=value  (no Fixed)

#define GX_DATA_ACCESS(X, T) \
  X(GetRecField##T) X(SetRecField##T) X(GetElemField##T) X(SetElemField##T) X(GetAt##T) X(SetAt##T)
#define GX_DATA_REF(X, T) X(GetRef##T) X(SetRef##T)

#define GX_DATA_OPCODES(X)                                                                        \
  X(Extra)           /* never runs: operands of the instruction before it */                      \
  X(MaskShort)       /* a=N b=N: low 16 bits, sign-extended */                                    \
  X(GetElementShort) /* a=N b=N(array) c=N(index) */                                              \
  X(SetElementShort) /* a=N(array) b=N(index) c=N */                                              \
  X(ElementIndex)    /* a=N(element number) b=N(array) c=N(first index) X a=indices */            \
  X(FieldIndex)      /* a=N(index - low) b=N(index) c=T(field name) X a=low b=count */            \
  X(ReDim)           /* a=N(array) b=N(first lo, hi pair) c=K(1: Preserve) X a=dimensions */      \
  X(Erase)           /* a=N(array) */                                                             \
  X(LBound)                                                                                       \
  X(UBound)         /* a=N b=N(array) c=N(dimension) */                                           \
      X(CopyRecord) /* a=N(dest) b=N(source) c=N(4 positions: dest byte, string, source byte,     \
                       string) X a=bytes b=Strings */                                             \
      X(VarPtrAt)   /* a=N b=N(object) c=N(byte position) X a=offset */                           \
      X(RefLocal) X(RefLocalString)   /* a=N(reference) b=N or S */                               \
      X(RefGlobal) X(RefGlobalString) /* a=N(reference) b=G */                                    \
      X(RefAt) /* a=N(reference) b=N(object) c=N(byte, String positions) X a=byte offset b=String \
                  offset, or -N for a String * N */                                               \
      GX_DATA_ACCESS(X, Long) GX_DATA_ACCESS(X, Double) GX_DATA_ACCESS(X, Byte)                   \
          GX_DATA_ACCESS(X, Short) GX_DATA_ACCESS(X, String) GX_DATA_ACCESS(X, Fixed)             \
              GX_DATA_REF(X, Long) GX_DATA_REF(X, Double) GX_DATA_REF(X, Byte)                    \
                  GX_DATA_REF(X, Short) GX_DATA_REF(X, String)
