// What a loaded case must satisfy before it may replace the current one. Positions are checked
// where a record refers to another; names where the program finds a record by its name.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include <zlib.h>

#include "core/files/ProjectFormat.h"
#include "core/files/RecordFields.h"
#include "model/DefaultFibers.h"
#include "model/SimulateData.h"

namespace tavora::files {

namespace {

template <std::size_t N> std::string TextOf(const char (&field)[N])
{
    return std::string(field, strnlen(field, N));
}

bool HasFabricNamed(const CSimulateData& data, const std::string& name)
{
    for (const auto& fabric : data.Fabrics)
        if (fabric && TextOf(fabric->Name) == name)
            return true;
    return false;
}

ReadResult Inconsistent(std::string detail)
{
    return {ProjectInconsistent, std::move(detail)};
}

template <class List> bool HasEmptyEntry(const List& list)
{
    for (const auto& entry : list)
        if (!entry)
            return true;
    return false;
}

ReadResult CheckGarments(const CSimulateData& data, const char* listName,
                         const std::vector<std::unique_ptr<GarmentType>>& list)
{
    const std::size_t fabricCount = data.Fabrics.size();
    for (std::size_t g = 0; g < list.size(); ++g) {
        const GarmentType& garment = *list[g];
        const std::string where =
            std::string(listName) + "[" + std::to_string(g) + "] \"" + TextOf(garment.Name) + "\"";
        for (int32_t index : garment.FabricIndices)
            if (index < 0 || static_cast<std::size_t>(index) >= fabricCount)
                return Inconsistent(where + ": fabric position " + std::to_string(index) +
                                    " is not among the " + std::to_string(fabricCount) + " fabrics");
        for (int layer = 0; layer < 3; ++layer) {
            const std::string name = TextOf(garment.LayerFabric[layer]);
            if (!name.empty() && !HasFabricNamed(data, name))
                return Inconsistent(where + ": layer fabric \"" + name + "\" is not among the fabrics");
        }
    }
    return {};
}

} // namespace

namespace {

const RunRange* FindRunRange(const char* record, const char* member)
{
    // The names are the literals of the descriptions, so their addresses are a key. Comparing the
    // texts for every member took longer than a short run itself.
    struct KeyHash {
        std::size_t operator()(const std::pair<const char*, const char*>& k) const
        {
            return std::hash<const char*>()(k.first) * 31 + std::hash<const char*>()(k.second);
        }
    };
    thread_local std::unordered_map<std::pair<const char*, const char*>, const RunRange*, KeyHash> found;
    auto [it, added] = found.try_emplace({record, member}, nullptr);
    for (const RunRange* range = RunRanges; added && range != std::end(RunRanges); ++range)
        if (std::strcmp(range->Record, record) == 0 && std::strcmp(range->Member, member) == 0) {
            it->second = range;
            break;
        }
    return it->second;
}

std::string Number(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", v);
    return text;
}

template <std::size_t N> std::string_view FieldOf(const char (&field)[N])
{
    return {field, strnlen(field, N)};
}

template <class R> std::string_view NameOf(const R& record)
{
    if constexpr (requires { record.StageName; })
        return FieldOf(record.StageName);
    else if constexpr (requires { record.Name; })
        return FieldOf(record.Name);
    else
        return {};
}

// Walks the description of the case and stops at the first number outside its run range. The
// frames hold the way to the record visited, `record_` is its key into RunRanges.
class RunRangeWalker {
public:
    explicit RunRangeWalker(const CSimulateData& data) : data_(data) { frames_.reserve(4); }
    const std::string& Problem() const { return problem_; }

    bool Since(int) const { return true; }

    template <class Body> void Group(const char* tag, Body&& body)
    {
        Enter scope(*this, {Frame::Group, tag});
        body();
    }

    void Real(const char* tag, const double& v, const char* unit) { Check(tag, &v, 1, unit, NoItem); }
    void Float(const char* tag, const float& v, const char* unit)
    {
        const double value = v;
        Check(tag, &value, 1, unit, NoItem);
    }
    void Int(const char* tag, const int32_t& v, const char* unit = nullptr)
    {
        // Whole numbers without a range are positions and codes, which CheckCase covers.
        const double value = v;
        if (FindRunRange(record_, tag))
            Check(tag, &value, 1, unit, NoItem);
    }

    template <std::size_t N> void Reals(const char* tag, const double (&values)[N], const char* unit)
    {
        Check(tag, values, N, unit, Index);
    }

    void SegmentReals(const char* tag, const std::array<std::vector<double>, SegmentCount>& lists,
                      const char* unit)
    {
        for (int s = 0; s < SegmentCount; ++s)
            Check(tag, lists[s].data(), lists[s].size(), unit, [s](std::size_t i) {
                return std::string(" of the ") + SegmentNames[s] + " [" + std::to_string(i) + "]";
            });
    }

    void Blend(const char* tag, const char*, const std::vector<FiberType*>& fibers,
               const std::vector<double>& ratios)
    {
        Check(tag, ratios.data(), ratios.size(), "percent", [&](std::size_t i) {
            const std::string fibre =
                i < fibers.size() && fibers[i] ? " \"" + TextOf(fibers[i]->Name) + "\"" : "";
            return Index(i) + fibre + " share";
        });
    }

    template <class T> void Shared(const char* tag, const std::shared_ptr<T>& part)
    {
        if (!part)
            return;
        Enter scope(*this, {Frame::Part, tag});
        Describe(*this, *part);
    }

    template <class T>
    void Records(const char* tag, const char* itemTag, const std::vector<std::unique_ptr<T>>& list)
    {
        for (std::size_t i = 0; i < list.size() && problem_.empty(); ++i) {
            if (!list[i])
                continue;
            Enter scope(*this, {Frame::Record, itemTag, tag, i, 0, NameOf(*list[i])});
            Describe(*this, *list[i]);
        }
    }

    template <class T> void Values(const char*, const char* itemTag, const std::vector<T>& list)
    {
        for (std::size_t i = 0; i < list.size() && problem_.empty(); ++i) {
            Enter scope(*this, {Frame::Item, itemTag, itemTag, i});
            Describe(*this, list[i]);
        }
    }

    void SegmentBoundaries(const char* tag, const char*, const char* itemTag,
                           const std::array<std::vector<SegmentBoundaryType>, SegmentCount>& lists)
    {
        for (int s = 0; s < SegmentCount; ++s)
            for (std::size_t i = 0; i < lists[s].size() && problem_.empty(); ++i) {
                const bool named = i < data_.Stages.size() && data_.Stages[i];
                Enter scope(*this,
                            {Frame::Boundary, itemTag, tag, i, s, named ? NameOf(*data_.Stages[i]) : ""});
                Describe(*this, lists[s][i]);
            }
    }

    // Texts, flags, references and lists of positions hold no quantity.
    template <std::size_t N> void Text(const char*, const char (&)[N]) {}
    template <std::size_t M, std::size_t N>
    void Texts(const char*, const char (&)[M][N], const char*, const char* const (&)[M])
    {}
    void Byte(const char*, const uint8_t&) {}
    void Bool(const char*, const bool&) {}
    template <std::size_t N> void Bytes(const char*, const uint8_t (&)[N]) {}
    template <std::size_t N> void Ints(const char*, const std::array<int32_t, N>&) {}
    void IntList(const char*, const std::vector<int32_t>&) {}
    void PCMRef(const char*, PCMType* const&) {}
    template <std::size_t M, std::size_t N>
    void ChosenProducts(const char*, const char*, const char (&)[M][N], const int32_t&)
    {}

private:
    // One level of the walk, put into words only for a message.
    struct Frame {
        enum Kind { Group, Record, Part, Item, Boundary };
        Frame(Kind kind, const char* record, const char* list = nullptr, std::size_t index = 0,
              int segment = 0, std::string_view name = {})
            : kind(kind), record(record), list(list), index(index), segment(segment), name(name)
        {}
        Kind kind;
        const char* record; // key into RunRanges
        const char* list;   // Record, Boundary: the list's name
        std::size_t index;
        int segment;           // Boundary
        std::string_view name; // Record, Boundary: the record's (the stage's) name
    };

    // The record visited until the scope ends.
    struct Enter {
        Enter(RunRangeWalker& w, const Frame& frame) : w_(w), record_(w.record_)
        {
            w.frames_.push_back(frame);
            w.record_ = frame.record;
        }
        ~Enter()
        {
            w_.frames_.pop_back();
            w_.record_ = record_;
        }
        RunRangeWalker& w_;
        const char* record_;
    };

    std::string Where() const
    {
        std::string where;
        for (const Frame& f : frames_) {
            const std::string name = f.name.empty() ? "" : " \"" + std::string(f.name) + "\"";
            switch (f.kind) {
            case Frame::Group:
                where = f.record;
                break;
            case Frame::Record:
                where = std::string(f.list) + "[" + std::to_string(f.index) + "]" + name;
                break;
            case Frame::Part:
                where += std::string(", ") + f.record;
                break;
            case Frame::Item:
                where += std::string(", ") + f.record + "[" + std::to_string(f.index) + "]";
                break;
            case Frame::Boundary:
                where = std::string(f.list) + " of the " + SegmentNames[f.segment] + ", stage " +
                        std::to_string(f.index + 1) + name;
                break;
            }
        }
        return where;
    }

    static std::string NoItem(std::size_t) { return {}; }
    static std::string Index(std::size_t i) { return "[" + std::to_string(i) + "]"; }

    // Values of one member; `item` names the i-th when there are several. Messages are made only
    // for a value that fails: the check runs before every run.
    template <class Item>
    void Check(const char* tag, const double* values, std::size_t n, const char* unit, Item&& item)
    {
        if (!problem_.empty() || n == 0)
            return;
        const RunRange* range = FindRunRange(record_, tag);
        if (!range) {
            problem_ = Where() + ": " + tag + " has no run range (a member without its line in RunRanges)";
            return;
        }
        for (std::size_t i = 0; i < n; ++i) {
            const double v = values[i];
            if (std::isfinite(v) &&
                ((v >= range->Min && v <= range->Max) || (range->ZeroMeansUnset && v == 0)))
                continue;
            const std::string units = unit && std::strcmp(unit, "1") != 0 ? std::string(" ") + unit : "";
            std::string allowed = range->Max == AnyFinite
                                      ? "any finite number"
                                      : Number(range->Min) + " to " + Number(range->Max) + units;
            if (range->ZeroMeansUnset)
                allowed = "0 (not set) or " + allowed;
            problem_ = Where() + ": " + tag + item(i) + " is " + Number(v) + (std::isfinite(v) ? units : "") +
                       "; allowed: " + allowed + ".";
            return;
        }
    }

    const CSimulateData& data_;
    const char* record_ = "";
    std::vector<Frame> frames_;
    std::string problem_;
};

} // namespace

std::string RunValueProblem(const CSimulateData& data)
{
    RunRangeWalker walker(data);
    Describe(walker, data);
    return walker.Problem();
}

ReadResult CheckCase(const CSimulateData& data)
{
    if (HasEmptyEntry(data.Fibers) || HasEmptyEntry(data.PCMs) || HasEmptyEntry(data.Fabrics) ||
        HasEmptyEntry(data.WornGarments) || HasEmptyEntry(data.Garments) ||
        HasEmptyEntry(data.GarmentCovers) || HasEmptyEntry(data.Stages))
        return Inconsistent("a list holds an empty entry");

    // The garment design dialog finds the default fibres by these positions.
    if (data.Fibers.size() < static_cast<std::size_t>(DefaultFiberCount))
        return Inconsistent("Fibers: the five default fibres are missing");
    for (int i = 0; i < DefaultFiberCount; ++i)
        if (TextOf(data.Fibers[i]->Name) != DefaultFiberData(i).Name)
            return Inconsistent("Fibers[" + std::to_string(i) + "] is \"" + TextOf(data.Fibers[i]->Name) +
                                "\" where the default fibre \"" + DefaultFiberData(i).Name + "\" belongs");

    for (std::size_t f = 0; f < data.Fabrics.size(); ++f) {
        const FabricType& fabric = *data.Fabrics[f];
        if (fabric.Fibers.size() != fabric.FiberRatios.size())
            return Inconsistent("Fabrics[" + std::to_string(f) + "]: fibres and ratios differ in number");
        for (const FiberType* fiber : fabric.Fibers)
            if (!fiber)
                return Inconsistent("Fabrics[" + std::to_string(f) + "]: a blend fibre is missing");
    }

    if (ReadResult r = CheckGarments(data, "Garments", data.Garments); r.code)
        return r;
    if (ReadResult r = CheckGarments(data, "WornGarments", data.WornGarments); r.code)
        return r;

    // A cover's garment names may name no garment: the segment page stores them so after a warning
    // and the garment page skips them. Its fabric names come from a defined garment's layers.
    for (std::size_t c = 0; c < data.GarmentCovers.size(); ++c) {
        const GarmentCoverType& cover = *data.GarmentCovers[c];
        for (const char* field : {cover.ShellFabric, cover.InnerFabric, cover.LiningFabric}) {
            const std::string name(field, strnlen(field, sizeof cover.ShellFabric));
            if (!name.empty() && !HasFabricNamed(data, name))
                return Inconsistent("GarmentCovers[" + std::to_string(c) + "]: fabric \"" + name +
                                    "\" is not among the fabrics");
        }
    }

    std::set<std::string> stageNames;
    for (std::size_t s = 0; s < data.Stages.size(); ++s) {
        const StageType& stage = *data.Stages[s];
        const std::string name = TextOf(stage.StageName);
        if (!stageNames.insert(name).second)
            return Inconsistent("Stages[" + std::to_string(s) + "]: a second stage named \"" + name + "\"");
        for (int k = 0; k < SegmentCount; ++k) {
            const int32_t worn = stage.SegmentWornGarment[k];
            if (worn != -1 && (worn < 0 || static_cast<std::size_t>(worn) >= data.WornGarments.size()))
                return Inconsistent("Stages[" + std::to_string(s) + "] \"" + name + "\": worn garment " +
                                    std::to_string(worn) + " of segment " + std::to_string(k) +
                                    " is neither -1 nor among the " +
                                    std::to_string(data.WornGarments.size()) + " worn garments");
        }
    }

    for (int k = 0; k < SegmentCount; ++k) {
        const auto& list = data.SegmentBoundaries[k];
        if (list.size() != data.Stages.size())
            return Inconsistent("SegmentBoundaries of segment " + std::to_string(k) + ": " +
                                std::to_string(list.size()) + " records for " +
                                std::to_string(data.Stages.size()) + " stages");
        for (std::size_t i = 0; i < list.size(); ++i)
            for (const LayerBoundaryType& layer : list[i].Layers)
                if (layer.FabricIndex < 0 ||
                    static_cast<std::size_t>(layer.FabricIndex) >= data.Fabrics.size())
                    return Inconsistent("SegmentBoundaries of segment " + std::to_string(k) + ", stage " +
                                        std::to_string(i) + ": layer fabric position " +
                                        std::to_string(layer.FabricIndex) + " is not among the fabrics");
    }

    if (data.ChosenProductCount < 0 || data.ChosenProductCount > 100)
        return Inconsistent("ChosenProductCount " + std::to_string(data.ChosenProductCount) +
                            " is not 0 to 100");
    return {};
}

std::uint32_t Crc32(std::string_view bytes)
{
    // zlib takes the length as uInt: feed files above 4 GiB in pieces.
    uLong crc = crc32(0L, Z_NULL, 0);
    while (!bytes.empty()) {
        const std::size_t n = std::min<std::size_t>(bytes.size(), 1u << 30);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(n));
        bytes.remove_prefix(n);
    }
    return static_cast<std::uint32_t>(crc);
}

} // namespace tavora::files
