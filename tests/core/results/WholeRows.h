// Checks that a results CSV holds only whole rows: every line ends with a line end and has as many
// fields as the header.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tavora::test {

struct CsvShape {
    int Rows = 0;    // data rows, header excluded
    int BadLine = 0; // first line (from 1) that is cut or has another field count; 0: none
    std::string Problem;
};

inline CsvShape ReadCsvShape(const std::filesystem::path& file)
{
    CsvShape shape;
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    std::size_t start = 0;
    long fields = -1;
    for (int line = 1; start < text.size(); ++line) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            shape.BadLine = line;
            shape.Problem = "no line end: " + text.substr(start, 80);
            return shape;
        }
        long count = 1 + std::count(text.begin() + long(start), text.begin() + long(end), ',');
        if (fields < 0) {
            fields = count;
        } else if (count != fields) {
            shape.BadLine = line;
            shape.Problem = std::to_string(count) + " fields, header " + std::to_string(fields);
            return shape;
        }
        if (line > 1)
            ++shape.Rows;
        start = end + 1;
    }
    return shape;
}

} // namespace tavora::test
