// The deep copy of a case on which a simulation runs while the pages stay editable.
#include <cstring>
#include <new>
#include <unordered_map>

#include "model/SimulateData.h"

namespace {

template <class T> using RecordList = std::vector<std::unique_ptr<T>>;

// Copies every record and remembers where each original went, so that pointers can follow.
template <class T>
RecordList<T> CopyRecords(const RecordList<T>& from, std::unordered_map<const T*, T*>* where = nullptr)
{
    RecordList<T> to;
    to.reserve(from.size());
    for (const auto& record : from) {
        to.push_back(record ? std::make_unique<T>(*record) : nullptr);
        if (where && record)
            (*where)[record.get()] = to.back().get();
    }
    return to;
}

template <class T> T* Follow(const std::unordered_map<const T*, T*>& where, const T* original)
{
    auto found = where.find(original);
    return found == where.end() ? nullptr : found->second;
}

// One copy per distinct part: garments that shared a part in the original share its copy.
template <class T>
void Unshare(std::shared_ptr<T>& part, std::unordered_map<const void*, std::shared_ptr<void>>& copies)
{
    if (!part)
        return;
    auto& copy = copies[part.get()];
    if (!copy)
        copy = std::make_shared<T>(*part);
    part = std::static_pointer_cast<T>(copy);
}

} // namespace

bool CSimulateData::CopyFrom(const CSimulateData& other)
{
    if (&other == this)
        return true;
    try {
        std::unordered_map<const FiberType*, FiberType*> fibers;
        std::unordered_map<const PCMType*, PCMType*> pcms;
        auto newFibers = CopyRecords(other.Fibers, &fibers);
        auto newPCMs = CopyRecords(other.PCMs, &pcms);
        auto newFabrics = CopyRecords(other.Fabrics);
        for (auto& fabric : newFabrics) {
            if (!fabric)
                continue;
            for (FiberType*& fiber : fabric->Fibers)
                fiber = Follow(fibers, static_cast<const FiberType*>(fiber));
            fabric->PCM = Follow(pcms, static_cast<const PCMType*>(fabric->PCM));
        }
        auto newGarments = CopyRecords(other.Garments);
        auto newWorn = CopyRecords(other.WornGarments);
        std::unordered_map<const void*, std::shared_ptr<void>> parts;
        for (auto* list : {&newGarments, &newWorn})
            for (auto& garment : *list)
                if (garment) {
                    Unshare(garment->Heating, parts);
                    Unshare(garment->Air, parts);
                    Unshare(garment->Water, parts);
                }
        auto newCovers = CopyRecords(other.GarmentCovers);
        auto newStages = CopyRecords(other.Stages);
        auto newBoundaries = other.SegmentBoundaries;

        // Nothing below allocates: the case changes all at once or not at all.
        Fibers = std::move(newFibers);
        PCMs = std::move(newPCMs);
        Fabrics = std::move(newFabrics);
        WornGarments = std::move(newWorn);
        Garments = std::move(newGarments);
        GarmentCovers = std::move(newCovers);
        Stages = std::move(newStages);
        SegmentBoundaries = std::move(newBoundaries);
    } catch (const std::bad_alloc&) {
        return false;
    }
    CopyValuesFrom(other);
    return true;
}
