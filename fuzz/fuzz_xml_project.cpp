// libFuzzer target: the XML project reader.
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return tavora::fuzz::CheckInput(data, size, &tavora::files::ReadXmlProject);
}
