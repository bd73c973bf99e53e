// The binary project file (*.sdf):
//
//   magic (8 bytes) | format version (u32) | payload length (u64) | payload | CRC-32 (u32)
//
// All numbers little-endian whatever the machine; the CRC covers every byte before it. The payload
// holds the members in the order of RecordFields.h: doubles and floats as their IEEE bits, texts as
// a u16 length and the bytes (no terminator), lists as a u32 count and the entries.
#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/files/ProjectFormat.h"
#include "core/files/RecordFields.h"

namespace tavora::files {

namespace {

constexpr std::size_t HeaderBytes = 8 + 4 + 8;
constexpr std::size_t TrailerBytes = 4;

// How a garment's heating, air or water record is stored.
enum PartKind : uint8_t { PartNone = 0, PartHere = 1, PartShared = 2 };

template <std::size_t N> std::size_t TextLength(const char (&field)[N])
{
    return strnlen(field, N - 1);
}

class Output {
public:
    explicit Output(std::string& out) : out_(out) {}
    void U8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
    void U16(uint16_t v) { Le(v, 2); }
    void U32(uint32_t v) { Le(v, 4); }
    void U64(uint64_t v) { Le(v, 8); }
    void Raw(const char* p, std::size_t n) { out_.append(p, n); }

private:
    void Le(uint64_t v, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
            out_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    std::string& out_;
};

class BinaryWriter {
public:
    BinaryWriter(const CSimulateData& data, std::string& out) : data_(data), out_(out)
    {
        for (std::size_t i = 0; i < data.Fibers.size(); ++i)
            fiberPositions_[data.Fibers[i].get()] = static_cast<uint32_t>(i);
        for (std::size_t i = 0; i < data.PCMs.size(); ++i)
            pcmPositions_[data.PCMs[i].get()] = static_cast<int32_t>(i);
    }

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    bool Since(int) const { return true; }

    template <class Body> void Group(const char*, Body&& body) { body(); }

    template <std::size_t N> void Text(const char*, const char (&field)[N])
    {
        static_assert(N <= 0xFFFF);
        const std::size_t n = TextLength(field);
        out_.U16(static_cast<uint16_t>(n));
        out_.Raw(field, n);
    }

    template <std::size_t M, std::size_t N>
    void Texts(const char* tag, const char (&fields)[M][N], const char*, const char* const (&)[M])
    {
        for (std::size_t i = 0; i < M; ++i)
            Text(tag, fields[i]);
    }

    void Real(const char*, const double& v, const char*) { out_.U64(std::bit_cast<uint64_t>(v)); }
    void Float(const char*, const float& v, const char*) { out_.U32(std::bit_cast<uint32_t>(v)); }
    void Int(const char*, const int32_t& v, const char* = nullptr) { out_.U32(static_cast<uint32_t>(v)); }
    void Byte(const char*, const uint8_t& v) { out_.U8(v); }
    void Bool(const char*, const bool& v) { out_.U8(v ? 1 : 0); }

    template <std::size_t N> void Reals(const char* tag, const double (&values)[N], const char* unit)
    {
        for (const double& v : values)
            Real(tag, v, unit);
    }

    template <std::size_t N> void Bytes(const char*, const uint8_t (&values)[N])
    {
        for (uint8_t v : values)
            out_.U8(v);
    }

    template <std::size_t N> void Ints(const char* tag, const std::array<int32_t, N>& values)
    {
        for (const int32_t& v : values)
            Int(tag, v);
    }

    void IntList(const char* tag, const std::vector<int32_t>& values)
    {
        Count(values.size());
        for (const int32_t& v : values)
            Int(tag, v);
    }

    void SegmentReals(const char* tag, const std::array<std::vector<double>, SegmentCount>& lists,
                      const char* unit)
    {
        for (const auto& list : lists) {
            Count(list.size());
            for (const double& v : list)
                Real(tag, v, unit);
        }
    }

    void Blend(const char*, const char*, const std::vector<FiberType*>& fibers,
               const std::vector<double>& ratios)
    {
        if (fibers.size() != ratios.size())
            return Fail("a fabric's fibres and ratios differ in number");
        Count(fibers.size());
        for (std::size_t i = 0; i < fibers.size(); ++i) {
            auto found = fiberPositions_.find(fibers[i]);
            if (!fibers[i] || found == fiberPositions_.end())
                return Fail("a fabric's fibre is not in the fibre list");
            out_.U32(found->second);
            out_.U64(std::bit_cast<uint64_t>(ratios[i]));
        }
    }

    void PCMRef(const char*, PCMType* const& pcm)
    {
        if (!pcm) {
            out_.U32(static_cast<uint32_t>(-1));
            return;
        }
        auto found = pcmPositions_.find(pcm);
        if (found == pcmPositions_.end())
            return Fail("a fabric's PCM is not in the PCM list");
        out_.U32(static_cast<uint32_t>(found->second));
    }

    // Garments count Garments first, then WornGarments: a shared part names the first holder.
    template <class T> void Shared(const char*, const std::shared_ptr<T>& part)
    {
        if (!part) {
            out_.U8(PartNone);
            return;
        }
        auto [it, first] = holders_.try_emplace(part.get(), currentGarment_);
        if (!first) {
            out_.U8(PartShared);
            out_.U32(it->second);
            return;
        }
        out_.U8(PartHere);
        Describe(*this, *part);
    }

    template <class T> void Records(const char* tag, const char*, const std::vector<std::unique_ptr<T>>& list)
    {
        Count(list.size());
        for (std::size_t i = 0; i < list.size() && ok(); ++i) {
            if (!list[i])
                return Fail(std::string(tag) + " holds an empty entry");
            if constexpr (std::is_same_v<T, GarmentType>)
                currentGarment_ =
                    static_cast<uint32_t>(i + (&list == &data_.WornGarments ? data_.Garments.size() : 0));
            Describe(*this, *list[i]);
        }
    }

    template <class T> void Values(const char*, const char*, const std::vector<T>& list)
    {
        Count(list.size());
        for (const T& item : list)
            Describe(*this, item);
    }

    void SegmentBoundaries(const char*, const char*, const char*,
                           const std::array<std::vector<SegmentBoundaryType>, SegmentCount>& lists)
    {
        for (const auto& list : lists) {
            Count(list.size());
            for (const auto& item : list)
                Describe(*this, item);
        }
    }

    template <std::size_t M, std::size_t N>
    void ChosenProducts(const char* tag, const char*, const char (&ids)[M][N], const int32_t& count)
    {
        const int used = std::clamp<int32_t>(count, 0, static_cast<int32_t>(M));
        Count(static_cast<std::size_t>(used));
        for (int i = 0; i < used; ++i)
            Text(tag, ids[i]);
    }

private:
    void Count(std::size_t n)
    {
        if (n > 0xFFFFFFFFu)
            return Fail("a list too long for the file");
        out_.U32(static_cast<uint32_t>(n));
    }

    void Fail(std::string text)
    {
        if (error_.empty())
            error_ = std::move(text);
    }

    const CSimulateData& data_;
    Output out_;
    std::unordered_map<const FiberType*, uint32_t> fiberPositions_;
    std::unordered_map<const PCMType*, int32_t> pcmPositions_;
    std::unordered_map<const void*, uint32_t> holders_;
    uint32_t currentGarment_ = 0;
    std::string error_;
};

class BinaryReader {
public:
    BinaryReader(CSimulateData& data, std::string_view payload, std::size_t offset, int version)
        : data_(data), payload_(payload), offset_(offset), version_(version)
    {}

    bool ok() const { return code_ == 0; }
    ReadResult result() const { return {code_, detail_}; }
    bool AtEnd() const { return position_ == payload_.size(); }
    std::size_t FileOffset() const { return offset_ + position_; }

    bool Since(int version) const { return version_ >= version; }

    template <class Body> void Group(const char*, Body&& body) { body(); }

    template <std::size_t N> void Text(const char* tag, char (&field)[N])
    {
        const uint16_t n = U16(tag);
        if (!ok())
            return;
        if (n > N - 1)
            return Damaged(std::string(tag) + ": text of " + std::to_string(n) + " bytes, the field holds " +
                           std::to_string(N - 1));
        const char* bytes = Take(n, tag);
        if (!bytes)
            return;
        if (std::memchr(bytes, 0, n))
            return Damaged(std::string(tag) + ": text with a zero byte");
        std::memset(field, 0, N);
        std::memcpy(field, bytes, n);
    }

    template <std::size_t M, std::size_t N>
    void Texts(const char* tag, char (&fields)[M][N], const char*, const char* const (&)[M])
    {
        for (std::size_t i = 0; i < M && ok(); ++i)
            Text(tag, fields[i]);
    }

    void Real(const char* tag, double& v, const char*) { v = std::bit_cast<double>(U64(tag)); }
    void Float(const char* tag, float& v, const char*) { v = std::bit_cast<float>(U32(tag)); }
    void Int(const char* tag, int32_t& v, const char* = nullptr) { v = static_cast<int32_t>(U32(tag)); }
    void Byte(const char* tag, uint8_t& v) { v = U8(tag); }

    void Bool(const char* tag, bool& v)
    {
        const uint8_t b = U8(tag);
        if (ok() && b > 1)
            Damaged(std::string(tag) + ": " + std::to_string(b) + " is not a truth value");
        v = b == 1;
    }

    template <std::size_t N> void Reals(const char* tag, double (&values)[N], const char* unit)
    {
        for (double& v : values)
            Real(tag, v, unit);
    }

    template <std::size_t N> void Bytes(const char* tag, uint8_t (&values)[N])
    {
        for (uint8_t& v : values)
            v = U8(tag);
    }

    template <std::size_t N> void Ints(const char* tag, std::array<int32_t, N>& values)
    {
        for (int32_t& v : values)
            Int(tag, v);
    }

    void IntList(const char* tag, std::vector<int32_t>& values)
    {
        const uint32_t n = Count(tag, 4);
        for (uint32_t i = 0; i < n && ok(); ++i)
            values.push_back(static_cast<int32_t>(U32(tag)));
    }

    void SegmentReals(const char* tag, std::array<std::vector<double>, SegmentCount>& lists, const char*)
    {
        for (auto& list : lists) {
            const uint32_t n = Count(tag, 8);
            for (uint32_t i = 0; i < n && ok(); ++i)
                list.push_back(std::bit_cast<double>(U64(tag)));
        }
    }

    void Blend(const char* tag, const char*, std::vector<FiberType*>& fibers, std::vector<double>& ratios)
    {
        const uint32_t n = Count(tag, 12);
        for (uint32_t i = 0; i < n && ok(); ++i) {
            const uint32_t position = U32(tag);
            const double ratio = std::bit_cast<double>(U64(tag));
            if (!ok())
                return;
            if (position >= data_.Fibers.size())
                return Inconsistent(std::string(tag) + ": fibre position " + std::to_string(position) +
                                    " is not among the " + std::to_string(data_.Fibers.size()) + " fibres");
            fibers.push_back(data_.Fibers[position].get());
            ratios.push_back(ratio);
        }
    }

    void PCMRef(const char* tag, PCMType*& pcm)
    {
        pcm = nullptr;
        const int32_t position = static_cast<int32_t>(U32(tag));
        if (!ok() || position == -1)
            return;
        if (position < 0 || static_cast<std::size_t>(position) >= data_.PCMs.size())
            return Inconsistent(std::string(tag) + ": PCM position " + std::to_string(position) +
                                " is not among the " + std::to_string(data_.PCMs.size()) + " PCMs");
        pcm = data_.PCMs[static_cast<std::size_t>(position)].get();
    }

    template <class T> void Shared(const char* tag, std::shared_ptr<T>& part)
    {
        part.reset();
        const uint8_t kind = U8(tag);
        if (!ok() || kind == PartNone)
            return;
        if (kind == PartHere) {
            part = std::make_shared<T>();
            Describe(*this, *part);
            return;
        }
        if (kind != PartShared)
            return Damaged(std::string(tag) + ": unknown kind " + std::to_string(kind));
        const uint32_t holder = U32(tag);
        if (!ok())
            return;
        if (holder >= currentGarment_)
            return Inconsistent(std::string(tag) + ": shared with garment " + std::to_string(holder) +
                                ", which does not come before it");
        const std::size_t defined = data_.Garments.size();
        const GarmentType& g =
            holder < defined ? *data_.Garments[holder] : *data_.WornGarments[holder - defined];
        if constexpr (std::is_same_v<T, HeatingType>)
            part = g.Heating;
        else if constexpr (std::is_same_v<T, AirPropertyType>)
            part = g.Air;
        else
            part = g.Water;
        if (!part)
            Inconsistent(std::string(tag) + ": the garment it shares with has none");
    }

    template <class T> void Records(const char* tag, const char*, std::vector<std::unique_ptr<T>>& list)
    {
        const uint32_t n = Count(tag, 1);
        for (uint32_t i = 0; i < n && ok(); ++i) {
            auto record = std::make_unique<T>();
            if constexpr (std::is_same_v<T, GarmentType>)
                currentGarment_ =
                    static_cast<uint32_t>(i + (&list == &data_.WornGarments ? data_.Garments.size() : 0));
            Describe(*this, *record);
            if (ok())
                list.push_back(std::move(record));
        }
    }

    template <class T> void Values(const char* tag, const char*, std::vector<T>& list)
    {
        const uint32_t n = Count(tag, 1);
        for (uint32_t i = 0; i < n && ok(); ++i) {
            T item{};
            Describe(*this, item);
            if (ok())
                list.push_back(std::move(item));
        }
    }

    void SegmentBoundaries(const char* tag, const char*, const char*,
                           std::array<std::vector<SegmentBoundaryType>, SegmentCount>& lists)
    {
        for (auto& list : lists)
            Values(tag, nullptr, list);
    }

    template <std::size_t M, std::size_t N>
    void ChosenProducts(const char* tag, const char*, char (&ids)[M][N], int32_t& count)
    {
        const uint32_t n = Count(tag, 2);
        if (!ok())
            return;
        if (n > M)
            return Inconsistent(std::string(tag) + ": " + std::to_string(n) + " entries, at most " +
                                std::to_string(M));
        for (uint32_t i = 0; i < n && ok(); ++i)
            Text(tag, ids[i]);
        count = static_cast<int32_t>(n);
    }

    void Damaged(const std::string& detail) { Fail(ProjectDamaged, detail); }
    void Inconsistent(const std::string& detail) { Fail(ProjectInconsistent, detail); }

private:
    void Fail(int code, const std::string& detail)
    {
        if (code_ == 0) {
            code_ = code;
            detail_ = detail + " (at byte " + std::to_string(FileOffset()) + ")";
        }
    }

    const char* Take(std::size_t n, const char* tag)
    {
        if (!ok())
            return nullptr;
        if (payload_.size() - position_ < n) {
            Damaged(std::string(tag) + ": the file ends early");
            return nullptr;
        }
        const char* p = payload_.data() + position_;
        position_ += n;
        return p;
    }

    uint64_t Le(int bytes, const char* tag)
    {
        const char* p = Take(static_cast<std::size_t>(bytes), tag);
        if (!p)
            return 0;
        uint64_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v |= static_cast<uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
        return v;
    }

    uint8_t U8(const char* tag) { return static_cast<uint8_t>(Le(1, tag)); }
    uint16_t U16(const char* tag) { return static_cast<uint16_t>(Le(2, tag)); }
    uint32_t U32(const char* tag) { return static_cast<uint32_t>(Le(4, tag)); }
    uint64_t U64(const char* tag) { return Le(8, tag); }

    // A count the rest of the file cannot hold is damage, found before anything is allocated.
    uint32_t Count(const char* tag, std::size_t leastBytesEach)
    {
        const uint32_t n = U32(tag);
        if (!ok())
            return 0;
        if (n > (payload_.size() - position_) / leastBytesEach) {
            Damaged(std::string(tag) + ": " + std::to_string(n) +
                    " entries cannot fit in the rest of the file");
            return 0;
        }
        return n;
    }

    CSimulateData& data_;
    std::string_view payload_;
    std::size_t offset_;
    std::size_t position_ = 0;
    const int version_;
    uint32_t currentGarment_ = 0;
    int code_ = 0;
    std::string detail_;
};

uint64_t ReadLe(std::string_view bytes, std::size_t at, int count)
{
    uint64_t v = 0;
    for (int i = 0; i < count; ++i)
        v |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return v;
}

} // namespace

bool WriteBinaryProject(const CSimulateData& data, std::string& out, std::string* detail)
{
    std::string payload;
    BinaryWriter writer(data, payload);
    Describe(writer, data);
    if (!writer.ok()) {
        if (detail)
            *detail = writer.error();
        return false;
    }
    out.clear();
    out.reserve(HeaderBytes + payload.size() + TrailerBytes);
    Output header(out);
    header.Raw(reinterpret_cast<const char*>(BinaryMagic), sizeof BinaryMagic);
    header.U32(BinaryFormatVersion);
    header.U64(payload.size());
    out += payload;
    header.U32(Crc32(out));
    return true;
}

ReadResult ReadBinaryProject(std::string_view bytes, CSimulateData& into)
{
    const std::string_view magic(reinterpret_cast<const char*>(BinaryMagic), sizeof BinaryMagic);
    if (bytes.size() < magic.size()) {
        // A piece of the magic is a project cut short; anything else is another kind of file.
        if (magic.substr(0, bytes.size()) == bytes)
            return {ProjectDamaged,
                    "the file ends within its header (" + std::to_string(bytes.size()) + " bytes)"};
        return {ProjectNotProjectFile, "no project file signature"};
    }
    if (bytes.substr(0, magic.size()) != magic)
        return {ProjectNotProjectFile, "no project file signature"};
    if (bytes.size() < HeaderBytes)
        return {ProjectDamaged, "the file ends within its header"};
    const uint32_t version = static_cast<uint32_t>(ReadLe(bytes, 8, 4));
    if (version == 0)
        return {ProjectDamaged, "format version 0"};
    if (version > static_cast<uint32_t>(BinaryFormatVersion))
        return {ProjectNewerVersion, "format version " + std::to_string(version) +
                                         "; this program reads up to " + std::to_string(BinaryFormatVersion)};
    const uint64_t length = ReadLe(bytes, 12, 8);
    const std::size_t available = bytes.size() - HeaderBytes;
    if (length > MaxProjectFileBytes)
        return {ProjectDamaged, "the header announces a content larger than any project"};
    if (available < TrailerBytes || length != available - TrailerBytes)
        return {ProjectDamaged, "the file holds " + std::to_string(available) +
                                    " bytes after its header where " + std::to_string(length + TrailerBytes) +
                                    " belong: cut short or extended"};
    const std::size_t crcAt = HeaderBytes + static_cast<std::size_t>(length);
    const uint32_t stored = static_cast<uint32_t>(ReadLe(bytes, crcAt, 4));
    if (Crc32(bytes.substr(0, crcAt)) != stored)
        return {ProjectDamaged, "checksum mismatch: the file was changed or damaged"};

    BinaryReader reader(into, bytes.substr(HeaderBytes, static_cast<std::size_t>(length)), HeaderBytes,
                        static_cast<int>(version));
    Describe(reader, into);
    if (!reader.ok())
        return reader.result();
    if (!reader.AtEnd())
        return {ProjectDamaged,
                "unread bytes after the content (at byte " + std::to_string(reader.FileOffset()) + ")"};
    return CheckCase(into);
}

} // namespace tavora::files
