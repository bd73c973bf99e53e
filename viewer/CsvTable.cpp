#include "viewer/CsvTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <thread>

namespace tavora::viewer {

namespace {

struct Piece {
    std::vector<std::vector<double>> Columns;
    std::vector<std::vector<std::string>> Texts; // per text column, in the order met
    std::size_t BadRows = 0, BadFields = 0;
};

std::vector<std::string_view> SplitFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = line.find(',', start);
        fields.push_back(
            line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    return fields;
}

double ParseNumber(std::string_view field, bool* ok)
{
    while (!field.empty() && field.front() == ' ')
        field.remove_prefix(1);
    while (!field.empty() && (field.back() == ' ' || field.back() == '\r'))
        field.remove_suffix(1);
    if (!field.empty() && field.front() == '+')
        field.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    *ok = error == std::errc() && end == field.data() + field.size() && !field.empty();
    return *ok ? value : std::numeric_limits<double>::quiet_NaN();
}

// Parses whole lines; textIndex[c] >= 0 marks a text column.
void ParseLines(std::string_view text, const std::vector<int>& textIndex, Piece& piece)
{
    const std::size_t columns = textIndex.size();
    std::size_t textColumns = 0;
    for (int t : textIndex)
        textColumns += t >= 0;
    piece.Columns.assign(columns, {});
    piece.Texts.assign(textColumns, {});
    std::vector<std::string_view> lastText(textColumns);
    std::vector<double> lastTextPos(textColumns, -1);
    std::vector<std::size_t> commas;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        if (static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')) + 1 != columns) {
            ++piece.BadRows;
            continue;
        }
        std::size_t start = 0;
        for (std::size_t c = 0; c < columns; ++c) {
            std::size_t comma = line.find(',', start);
            if (comma == std::string_view::npos)
                comma = line.size();
            const std::string_view field = line.substr(start, comma - start);
            start = comma + 1;
            const int t = textIndex[c];
            if (t >= 0) {
                // Texts repeat in long runs (a segment's rows): keep the last one's position.
                if (lastTextPos[t] < 0 || field != lastText[t]) {
                    auto& texts = piece.Texts[t];
                    auto it = std::find(texts.begin(), texts.end(), field);
                    if (it == texts.end())
                        it = texts.insert(texts.end(), std::string(field));
                    lastText[t] = *it;
                    lastTextPos[t] = static_cast<double>(it - texts.begin());
                }
                piece.Columns[c].push_back(lastTextPos[t]);
                continue;
            }
            bool ok = false;
            piece.Columns[c].push_back(ParseNumber(field, &ok));
            piece.BadFields += !ok;
        }
    }
}

std::string Plural(std::size_t n, const char* one, const char* many)
{
    return std::to_string(n) + ' ' + (n == 1 ? one : many);
}

} // namespace

int CsvTable::Find(std::string_view name) const
{
    const auto it = std::find(Names.begin(), Names.end(), name);
    return it == Names.end() ? -1 : static_cast<int>(it - Names.begin());
}

CsvTable ParseCsv(std::string_view text, std::string_view label,
                  const std::vector<std::string_view>& textColumns)
{
    CsvTable table;
    table.Found = true;
    const std::string file(label);
    const std::size_t headerEnd = text.find('\n');
    if (headerEnd == std::string_view::npos) {
        table.Notes.push_back(file + (text.empty() ? " is empty." : " holds no whole header line."));
        return table;
    }
    std::string_view header = text.substr(0, headerEnd);
    if (!header.empty() && header.back() == '\r')
        header.remove_suffix(1);
    std::vector<int> textIndex;
    int texts = 0;
    for (std::string_view name : SplitFields(header)) {
        table.Names.emplace_back(name);
        const bool isText = std::find(textColumns.begin(), textColumns.end(), name) != textColumns.end();
        textIndex.push_back(isText ? texts++ : -1);
    }

    std::string_view body = text.substr(headerEnd + 1);
    const std::size_t lastEnd = body.rfind('\n');
    const std::size_t whole = lastEnd == std::string_view::npos ? 0 : lastEnd + 1;
    if (whole < body.size())
        table.Notes.push_back(
            "The last line of " + file +
            " is incomplete (a run still writing, or stopped while writing) and was left out.");
    body = body.substr(0, whole);

    // Pieces of about 4 MB each, cut at line ends, parsed in parallel.
    const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
    const std::size_t count = std::clamp<std::size_t>(body.size() / (4u << 20), 1, threads);
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    for (std::size_t i = 1; i <= count && from < body.size(); ++i) {
        std::size_t to = i == count ? body.size() : body.find('\n', body.size() * i / count);
        to = to == std::string_view::npos ? body.size() : std::min(body.size(), to + 1);
        parts.push_back(body.substr(from, to - from));
        from = to;
    }
    std::vector<Piece> pieces(parts.size());
    {
        std::vector<std::jthread> workers;
        for (std::size_t i = 1; i < parts.size(); ++i)
            workers.emplace_back([&, i] { ParseLines(parts[i], textIndex, pieces[i]); });
        if (!parts.empty())
            ParseLines(parts[0], textIndex, pieces[0]);
    }

    table.Columns.assign(table.Names.size(), {});
    table.Texts.assign(table.Names.size(), {});
    std::size_t rows = 0, badRows = 0, badFields = 0;
    for (const Piece& piece : pieces) {
        rows += piece.Columns.empty() ? 0 : piece.Columns.front().size();
        badRows += piece.BadRows;
        badFields += piece.BadFields;
    }
    for (std::size_t c = 0; c < table.Names.size(); ++c) {
        auto& column = table.Columns[c];
        column.reserve(rows);
        const int t = textIndex[c];
        for (const Piece& piece : pieces) {
            if (t < 0) {
                column.insert(column.end(), piece.Columns[c].begin(), piece.Columns[c].end());
                continue;
            }
            // Each piece numbered its texts in its own order: map them onto the table's.
            auto& all = table.Texts[c];
            std::vector<double> map;
            for (const std::string& s : piece.Texts[t]) {
                auto it = std::find(all.begin(), all.end(), s);
                if (it == all.end())
                    it = all.insert(all.end(), s);
                map.push_back(static_cast<double>(it - all.begin()));
            }
            for (double v : piece.Columns[c])
                column.push_back(map[static_cast<std::size_t>(v)]);
        }
    }
    if (badRows > 0)
        table.Notes.push_back(Plural(badRows, "line", "lines") + " of " + file +
                              " did not have one field per column and " + (badRows == 1 ? "was" : "were") +
                              " left out.");
    if (badFields > 0)
        table.Notes.push_back(Plural(badFields, "field", "fields") + " of " + file +
                              " could not be read as numbers and " + (badFields == 1 ? "is" : "are") +
                              " shown as gaps.");
    return table;
}

CsvTable ReadCsv(const std::string& path, std::string_view label,
                 const std::vector<std::string_view>& textColumns)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        CsvTable missing;
        missing.Notes.push_back(std::string(label) + " was not found.");
        return missing;
    }
    std::string text;
    in.seekg(0, std::ios::end);
    const auto size = in.tellg();
    if (size > 0) {
        text.resize(static_cast<std::size_t>(size));
        in.seekg(0);
        in.read(text.data(), size);
        text.resize(static_cast<std::size_t>(in.gcount()));
    }
    return ParseCsv(text, label, textColumns);
}

} // namespace tavora::viewer
