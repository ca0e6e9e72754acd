# Writes OUTPUT, a C++ source whose gxls::LanguageReference() gives the text of INPUT.
file(READ ${INPUT} text HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${text}")
file(WRITE ${OUTPUT}
     "namespace gxls {\nconst char* LanguageReference();\n"
     "namespace { const unsigned char kBytes[] = {${bytes}0}; }\n"
     "const char* LanguageReference() { return reinterpret_cast<const char*>(kBytes); }\n}\n")
