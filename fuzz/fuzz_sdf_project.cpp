// libFuzzer target: the binary project reader, its inputs sealed or not (ReadSealedBinary).
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return tavora::fuzz::CheckInput(data, size, &tavora::fuzz::ReadSealedBinary);
}
