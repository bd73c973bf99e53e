// What every fuzz input must satisfy beyond not crashing: a file that loads is a case the program
// can save and load again unchanged, in both formats, and so can a copy of it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/files/ProjectFormat.h"
#include "model/SimulateData.h"

namespace tavora::fuzz {

[[noreturn]] inline void Finding(const char* what, const std::string& detail = {})
{
    std::fprintf(stderr, "fuzz finding: %s %s\n", what, detail.c_str());
    std::abort();
}

using Reader = files::ReadResult (*)(std::string_view, CSimulateData&);

// The checksum would stop almost every mutation of a binary project at the door, so a harness
// seals its input first: the first byte chooses whether the rest is taken as it is (the checksum
// test itself) or given a correct length and checksum (the content reader).
inline files::ReadResult ReadSealedBinary(std::string_view input, CSimulateData& into)
{
    if (input.empty() || (static_cast<unsigned char>(input[0]) & 1) == 0)
        return files::ReadBinaryProject(input.empty() ? input : input.substr(1), into);
    std::string bytes(input.substr(1));
    if (bytes.size() < 24)
        return files::ReadBinaryProject(bytes, into);
    bytes.resize(bytes.size() - 4);
    const uint64_t length = bytes.size() - 20;
    for (int i = 0; i < 8; ++i)
        bytes[12 + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
    const uint32_t crc = files::Crc32(bytes);
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>((crc >> (8 * i)) & 0xFF));
    return files::ReadBinaryProject(bytes, into);
}

inline int CheckInput(const uint8_t* data, size_t size, Reader read)
{
    CSimulateData loaded;
    const files::ReadResult result = read({reinterpret_cast<const char*>(data), size}, loaded);
    if (result.code < ProjectLoaded || result.code > ProjectInconsistent)
        Finding("unknown result code", std::to_string(result.code));
    if (result.code != ProjectLoaded) {
        if (result.detail.empty())
            Finding("a refusal without a reason");
        return 0;
    }

    CSimulateData copy;
    if (!copy.CopyFrom(loaded))
        Finding("copy failed");
    std::string xml, sdf, detail;
    if (!files::WriteXmlProject(copy, xml, &detail) || !files::WriteBinaryProject(copy, sdf, &detail))
        Finding("a loaded case cannot be written", detail);
    for (bool binary : {false, true}) {
        CSimulateData again;
        const files::ReadResult back =
            binary ? files::ReadBinaryProject(sdf, again) : files::ReadXmlProject(xml, again);
        if (back.code != ProjectLoaded)
            Finding("a written case does not load", back.detail);
        std::string rewritten;
        if (!(binary ? files::WriteBinaryProject(again, rewritten)
                     : files::WriteXmlProject(again, rewritten)) ||
            rewritten != (binary ? sdf : xml))
            Finding(binary ? "binary round trip differs" : "XML round trip differs");
    }
    return 0;
}

} // namespace tavora::fuzz
