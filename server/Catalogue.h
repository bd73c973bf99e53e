// The catalogue file (SQLite): building it, and the read-only queries that answer requests.
// Every value from outside reaches SQL as a bound parameter.
#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "server/CatalogueData.h"

struct sqlite3;

namespace webdb {

// Kinds of garment picture.
inline constexpr int PictureCatalogue = 0;    // the garment alone
inline constexpr int PictureWorn = 1;         // on a body figure, for the segment page
inline constexpr int PictureSegmentFirst = 2; // 2..7: Head, Trunk, Legs, Arms, Hands, Feet

struct Picture {
    std::string mime;
    std::string data;
};

struct GarmentListEntry {
    std::string productId;
    std::string garmentNumber;
};

// Builds a complete catalogue at path. It is written to a temporary file beside path and renamed
// over it only when whole, so a failed build leaves an existing catalogue as it was.
bool CreateCatalogue(const std::string& path, std::string& error);

class Catalogue {
public:
    // Reads an existing catalogue into memory; null with a reason when the file is missing, not
    // an SQLite database, or not a catalogue of this program. The file is not used afterwards.
    static std::unique_ptr<Catalogue> Open(const std::string& path, std::string& error);
    ~Catalogue();
    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;

    // The queries are safe to call from many threads at once. They throw std::runtime_error
    // when the database fails underneath.
    std::optional<HumanModel> NearestHuman(int gender, const std::string& nation, double breastCm,
                                           double waistCm, double hipCm);
    std::optional<HumanModel> HumanById(const std::string& id);
    std::optional<Picture> Thumbnail(const std::string& id);
    std::vector<GarmentListEntry> GarmentList(int gender, const std::string& nation,
                                              const std::string& sizeClass, const std::string& size,
                                              int limit);
    std::optional<std::array<double, 6>> CoverRatios(const std::string& garmentNumber);
    std::optional<Picture> ProductPicture(const std::string& productId);
    std::optional<Picture> GarmentPicture(const std::string& garmentNumber, int kind);

    struct Counts {
        long humans = 0, garments = 0, products = 0, pictures = 0;
    };
    Counts Count();

    class Connection;

private:
    explicit Catalogue(std::string image);
    std::unique_ptr<Connection> Acquire();
    void Release(std::unique_ptr<Connection> connection);
    template <typename F> auto With(F&& f);

    std::string image_; // the database file's bytes; outlives the connections, which read it
    std::mutex mutex_;
    std::vector<std::unique_ptr<Connection>> idle_;
};

} // namespace webdb
