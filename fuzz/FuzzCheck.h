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
        const files::ReadResult back = binary ? files::ReadBinaryProject(sdf, again) : files::ReadXmlProject(xml, again);
        if (back.code != ProjectLoaded)
            Finding("a written case does not load", back.detail);
        std::string rewritten;
        if (!(binary ? files::WriteBinaryProject(again, rewritten) : files::WriteXmlProject(again, rewritten)) ||
            rewritten != (binary ? sdf : xml))
            Finding(binary ? "binary round trip differs" : "XML round trip differs");
    }
    return 0;
}

}  // namespace tavora::fuzz
