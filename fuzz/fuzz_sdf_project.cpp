// libFuzzer target: the binary project reader. The checksum would stop almost every mutation at
// the door, so the harness seals each input first: the first byte chooses whether it is taken as
// it is (the checksum test itself) or given a correct length and checksum (the content reader).
#include <cstring>
#include <string>

#include "fuzz/FuzzCheck.h"

namespace {

tavora::files::ReadResult ReadSealed(std::string_view input, CSimulateData& into)
{
    if (input.empty() || (static_cast<unsigned char>(input[0]) & 1) == 0)
        return tavora::files::ReadBinaryProject(input.empty() ? input : input.substr(1), into);
    std::string bytes(input.substr(1));
    if (bytes.size() < 24)
        return tavora::files::ReadBinaryProject(bytes, into);
    bytes.resize(bytes.size() - 4);
    const uint64_t length = bytes.size() - 20;
    for (int i = 0; i < 8; ++i)
        bytes[12 + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
    const uint32_t crc = tavora::files::Crc32(bytes);
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>((crc >> (8 * i)) & 0xFF));
    return tavora::files::ReadBinaryProject(bytes, into);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return tavora::fuzz::CheckInput(data, size, &ReadSealed);
}
