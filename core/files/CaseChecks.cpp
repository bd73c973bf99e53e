// What a loaded case must satisfy before it may replace the current one. Positions are checked
// where a record refers to another; names where the program finds a record by its name.
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "core/files/ProjectFormat.h"
#include "core/files/RecordFields.h"
#include "model/DefaultFibers.h"
#include "model/SimulateData.h"

namespace tavora::files {

namespace {

template <std::size_t N>
std::string TextOf(const char (&field)[N])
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

template <class List>
bool HasEmptyEntry(const List& list)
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
        const std::string where = std::string(listName) + "[" + std::to_string(g) + "] \"" + TextOf(garment.Name) + "\"";
        for (int32_t index : garment.FabricIndices)
            if (index < 0 || static_cast<std::size_t>(index) >= fabricCount)
                return Inconsistent(where + ": fabric position " + std::to_string(index) + " is not among the " +
                                    std::to_string(fabricCount) + " fabrics");
        for (int layer = 0; layer < 3; ++layer) {
            const std::string name = TextOf(garment.LayerFabric[layer]);
            if (!name.empty() && !HasFabricNamed(data, name))
                return Inconsistent(where + ": layer fabric \"" + name + "\" is not among the fabrics");
        }
    }
    return {};
}

}  // namespace

namespace {

const RunRange* FindRunRange(const char* record, const char* member)
{
    for (const RunRange& range : RunRanges)
        if (std::strcmp(range.Record, record) == 0 && std::strcmp(range.Member, member) == 0)
            return &range;
    return nullptr;
}

std::string Number(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", v);
    return text;
}

template <class R>
std::string NameOf(const R& record)
{
    if constexpr (requires { record.StageName; })
        return TextOf(record.StageName);
    else if constexpr (requires { record.Name; })
        return TextOf(record.Name);
    else
        return {};
}

// Walks the description of the case and stops at the first number outside its run range. `where`
// says in words which record is visited, `record` is its key into RunRanges.
class RunRangeWalker {
public:
    explicit RunRangeWalker(const CSimulateData& data) : data_(data) {}
    const std::string& Problem() const { return problem_; }

    bool Since(int) const { return true; }

    template <class Body>
    void Group(const char* tag, Body&& body)
    {
        Enter scope(*this, tag, tag);
        body();
    }

    void Real(const char* tag, const double& v, const char* unit) { Check(tag, v, unit, {}); }
    void Float(const char* tag, const float& v, const char* unit) { Check(tag, v, unit, {}); }
    void Int(const char* tag, const int32_t& v, const char* unit = nullptr)
    {
        // Whole numbers without a range are positions and codes, which CheckCase covers.
        if (FindRunRange(record_, tag))
            Check(tag, v, unit, {});
    }

    template <std::size_t N>
    void Reals(const char* tag, const double (&values)[N], const char* unit)
    {
        for (std::size_t i = 0; i < N; ++i)
            Check(tag, values[i], unit, "[" + std::to_string(i) + "]");
    }

    void SegmentReals(const char* tag, const std::array<std::vector<double>, SegmentCount>& lists, const char* unit)
    {
        for (int s = 0; s < SegmentCount; ++s)
            for (std::size_t i = 0; i < lists[s].size(); ++i)
                Check(tag, lists[s][i], unit, std::string(" of the ") + SegmentNames[s] + " [" + std::to_string(i) + "]");
    }

    void Blend(const char* tag, const char*, const std::vector<FiberType*>& fibers, const std::vector<double>& ratios)
    {
        for (std::size_t i = 0; i < ratios.size(); ++i) {
            const std::string fibre = i < fibers.size() && fibers[i] ? " \"" + TextOf(fibers[i]->Name) + "\"" : "";
            Check(tag, ratios[i], "percent", "[" + std::to_string(i) + "]" + fibre + " share");
        }
    }

    template <class T>
    void Shared(const char* tag, const std::shared_ptr<T>& part)
    {
        if (!part)
            return;
        Enter scope(*this, tag, where_ + ", " + tag);
        Describe(*this, *part);
    }

    template <class T>
    void Records(const char* tag, const char* itemTag, const std::vector<std::unique_ptr<T>>& list)
    {
        for (std::size_t i = 0; i < list.size() && problem_.empty(); ++i) {
            if (!list[i])
                continue;
            const std::string name = NameOf(*list[i]);
            Enter scope(*this, itemTag,
                        std::string(tag) + "[" + std::to_string(i) + "]" + (name.empty() ? "" : " \"" + name + "\""));
            Describe(*this, *list[i]);
        }
    }

    template <class T>
    void Values(const char*, const char* itemTag, const std::vector<T>& list)
    {
        for (std::size_t i = 0; i < list.size() && problem_.empty(); ++i) {
            Enter scope(*this, itemTag, where_ + ", " + itemTag + "[" + std::to_string(i) + "]");
            Describe(*this, list[i]);
        }
    }

    void SegmentBoundaries(const char* tag, const char*, const char* itemTag,
                           const std::array<std::vector<SegmentBoundaryType>, SegmentCount>& lists)
    {
        for (int s = 0; s < SegmentCount; ++s)
            for (std::size_t i = 0; i < lists[s].size() && problem_.empty(); ++i) {
                std::string stage = "stage " + std::to_string(i + 1);
                if (i < data_.Stages.size() && data_.Stages[i])
                    stage += " \"" + NameOf(*data_.Stages[i]) + "\"";
                Enter scope(*this, itemTag, std::string(tag) + " of the " + SegmentNames[s] + ", " + stage);
                Describe(*this, lists[s][i]);
            }
    }

    // Texts, flags, references and lists of positions hold no quantity.
    template <std::size_t N>
    void Text(const char*, const char (&)[N])
    {
    }
    template <std::size_t M, std::size_t N>
    void Texts(const char*, const char (&)[M][N], const char*, const char* const (&)[M])
    {
    }
    void Byte(const char*, const uint8_t&) {}
    void Bool(const char*, const bool&) {}
    template <std::size_t N>
    void Bytes(const char*, const uint8_t (&)[N])
    {
    }
    template <std::size_t N>
    void Ints(const char*, const std::array<int32_t, N>&)
    {
    }
    void IntList(const char*, const std::vector<int32_t>&) {}
    void PCMRef(const char*, PCMType* const&) {}
    template <std::size_t M, std::size_t N>
    void ChosenProducts(const char*, const char*, const char (&)[M][N], const int32_t&)
    {
    }

private:
    // The record visited until the scope ends.
    struct Enter {
        Enter(RunRangeWalker& w, const char* record, std::string where)
            : w_(w), record_(w.record_), where_(std::move(w.where_))
        {
            w.record_ = record;
            w.where_ = std::move(where);
        }
        ~Enter()
        {
            w_.record_ = record_;
            w_.where_ = std::move(where_);
        }
        RunRangeWalker& w_;
        const char* record_;
        std::string where_;
    };

    void Check(const char* tag, double v, const char* unit, const std::string& item)
    {
        if (!problem_.empty())
            return;
        const RunRange* range = FindRunRange(record_, tag);
        const std::string units = unit && std::strcmp(unit, "1") != 0 ? std::string(" ") + unit : "";
        const std::string what = where_ + ": " + tag + item;
        if (!range) {
            problem_ = what + " has no run range (a member without its line in RunRanges)";
            return;
        }
        if (std::isfinite(v) && ((v >= range->Min && v <= range->Max) || (range->ZeroMeansUnset && v == 0)))
            return;
        std::string allowed = range->Max == AnyFinite ? "any finite number"
                                                      : Number(range->Min) + " to " + Number(range->Max) + units;
        if (range->ZeroMeansUnset)
            allowed = "0 (not set) or " + allowed;
        problem_ = what + " is " + Number(v) + (std::isfinite(v) ? units : "") + "; allowed: " + allowed + ".";
    }

    const CSimulateData& data_;
    const char* record_ = "";
    std::string where_;
    std::string problem_;
};

}  // namespace

std::string RunValueProblem(const CSimulateData& data)
{
    RunRangeWalker walker(data);
    Describe(walker, data);
    return walker.Problem();
}

ReadResult CheckCase(const CSimulateData& data)
{
    if (HasEmptyEntry(data.Fibers) || HasEmptyEntry(data.PCMs) || HasEmptyEntry(data.Fabrics) ||
        HasEmptyEntry(data.WornGarments) || HasEmptyEntry(data.Garments) || HasEmptyEntry(data.GarmentCovers) ||
        HasEmptyEntry(data.Stages))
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
                                    " is neither -1 nor among the " + std::to_string(data.WornGarments.size()) +
                                    " worn garments");
        }
    }

    for (int k = 0; k < SegmentCount; ++k) {
        const auto& list = data.SegmentBoundaries[k];
        if (list.size() != data.Stages.size())
            return Inconsistent("SegmentBoundaries of segment " + std::to_string(k) + ": " +
                                std::to_string(list.size()) + " records for " + std::to_string(data.Stages.size()) +
                                " stages");
        for (std::size_t i = 0; i < list.size(); ++i)
            for (const LayerBoundaryType& layer : list[i].Layers)
                if (layer.FabricIndex < 0 || static_cast<std::size_t>(layer.FabricIndex) >= data.Fabrics.size())
                    return Inconsistent("SegmentBoundaries of segment " + std::to_string(k) + ", stage " +
                                        std::to_string(i) + ": layer fabric position " +
                                        std::to_string(layer.FabricIndex) + " is not among the fabrics");
    }

    if (data.ChosenProductCount < 0 || data.ChosenProductCount > 100)
        return Inconsistent("ChosenProductCount " + std::to_string(data.ChosenProductCount) + " is not 0 to 100");
    return {};
}

std::uint32_t Crc32(std::string_view bytes)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes)
        crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

}  // namespace tavora::files
