// What a loaded case must satisfy before it may replace the current one. Positions are checked
// where a record refers to another; names where the program finds a record by its name.
#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include <zlib.h>

#include "core/files/ProjectFormat.h"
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
    // zlib takes the length as uInt: feed files above 4 GiB in pieces.
    uLong crc = crc32(0L, Z_NULL, 0);
    while (!bytes.empty()) {
        const std::size_t n = std::min<std::size_t>(bytes.size(), 1u << 30);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(n));
        bytes.remove_prefix(n);
    }
    return static_cast<std::uint32_t>(crc);
}

}  // namespace tavora::files
