#include "server/Catalogue.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <thread>

#include <sqlite3.h>

#include "server/Pictures.h"

namespace webdb {

namespace {

constexpr const char* SchemaName = "tavora-webdb catalogue";
constexpr const char* SchemaVersion = "1";

constexpr const char* Schema = R"sql(
CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE humans(
  id TEXT PRIMARY KEY, gender INTEGER NOT NULL, age TEXT NOT NULL, nation TEXT NOT NULL,
  size_class TEXT NOT NULL, size TEXT NOT NULL,
  breast REAL NOT NULL, waist REAL NOT NULL, hip REAL NOT NULL, height REAL NOT NULL, weight REAL NOT NULL,
  thumbnail BLOB NOT NULL);
CREATE INDEX humans_by_nation ON humans(gender, nation);
CREATE TABLE garments(
  number TEXT PRIMARY KEY, name TEXT NOT NULL, gender INTEGER NOT NULL, layer INTEGER NOT NULL,
  head REAL NOT NULL, trunk REAL NOT NULL, legs REAL NOT NULL, arms REAL NOT NULL, hands REAL NOT NULL,
  feet REAL NOT NULL);
CREATE TABLE garment_pictures(
  number TEXT NOT NULL REFERENCES garments(number), kind INTEGER NOT NULL, mime TEXT NOT NULL,
  data BLOB NOT NULL, PRIMARY KEY(number, kind));
CREATE TABLE products(
  id TEXT PRIMARY KEY, number TEXT NOT NULL REFERENCES garments(number), gender INTEGER NOT NULL,
  nation TEXT NOT NULL, size_class TEXT NOT NULL, size TEXT NOT NULL);
CREATE INDEX products_by_size ON products(gender, nation, size_class, size);
)sql";

std::string Message(sqlite3* db)
{
    return db ? sqlite3_errmsg(db) : "out of memory";
}

// A prepared statement, reset and cleared when it goes out of scope so it can be used again.
class Statement {
public:
    Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    ~Statement()
    {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, const std::string& text)
    {
        Check(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement& Bind(int index, double value)
    {
        Check(sqlite3_bind_double(stmt_, index, value));
        return *this;
    }
    Statement& Bind(int index, int value)
    {
        Check(sqlite3_bind_int(stmt_, index, value));
        return *this;
    }
    Statement& BindBlob(int index, const std::string& data)
    {
        Check(sqlite3_bind_blob(stmt_, index, data.data(), static_cast<int>(data.size()), SQLITE_TRANSIENT));
        return *this;
    }
    // true while there is a row
    bool Step()
    {
        int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        throw std::runtime_error(Message(db_));
    }
    void Run()
    {
        while (Step()) {
        }
        sqlite3_reset(stmt_);
    }
    std::string Text(int column) const
    {
        const unsigned char* text = sqlite3_column_text(stmt_, column);
        return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt_, column))
                    : std::string();
    }
    std::string Blob(int column) const
    {
        const void* data = sqlite3_column_blob(stmt_, column);
        return data ? std::string(static_cast<const char*>(data), sqlite3_column_bytes(stmt_, column))
                    : std::string();
    }
    double Double(int column) const { return sqlite3_column_double(stmt_, column); }
    long Long(int column) const { return static_cast<long>(sqlite3_column_int64(stmt_, column)); }

private:
    void Check(int rc)
    {
        if (rc != SQLITE_OK)
            throw std::runtime_error(Message(db_));
    }
    sqlite3* db_;
    sqlite3_stmt* stmt_;
};

void Exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : Message(db);
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

// Runs f(i) for i in [0, n) on a few threads; the pictures are independent of each other.
template <typename F> void ParallelFor(size_t n, F f)
{
    const size_t workers = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
    std::atomic<size_t> next{0};
    std::vector<std::thread> threads;
    for (size_t w = 0; w < std::min(workers, n); ++w)
        threads.emplace_back([&] {
            for (size_t i = next++; i < n; i = next++)
                f(i);
        });
    for (std::thread& t : threads)
        t.join();
}

HumanModel ReadHuman(const Statement& s)
{
    HumanModel m;
    m.id = s.Text(0);
    m.gender = static_cast<int>(s.Long(1));
    m.age = s.Text(2);
    m.nation = s.Text(3);
    m.sizeClass = s.Text(4);
    m.size = s.Text(5);
    m.breastCm = s.Double(6);
    m.waistCm = s.Double(7);
    m.hipCm = s.Double(8);
    m.heightCm = s.Double(9);
    m.weightKg = s.Double(10);
    return m;
}

constexpr const char* HumanColumns =
    "id, gender, age, nation, size_class, size, breast, waist, hip, height, weight";

} // namespace

// One read-only SQLite connection with its prepared statements; used by one thread at a time.
// It reads the catalogue's image in memory (see Catalogue::Open); all connections share that one
// image, which none of them can write.
class Catalogue::Connection {
public:
    explicit Connection(std::string& image)
    {
        int rc = sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_deserialize(db_, "main", reinterpret_cast<unsigned char*>(image.data()),
                                     static_cast<sqlite3_int64>(image.size()),
                                     static_cast<sqlite3_int64>(image.size()), SQLITE_DESERIALIZE_READONLY);
        if (rc != SQLITE_OK) {
            std::string message = Message(db_);
            sqlite3_close(db_);
            db_ = nullptr;
            throw std::runtime_error(message);
        }
    }
    ~Connection()
    {
        for (auto& [sql, stmt] : statements_)
            sqlite3_finalize(stmt);
        sqlite3_close(db_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Statement Prepare(const std::string& sql)
    {
        auto it = statements_.find(sql);
        if (it == statements_.end()) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
                throw std::runtime_error(Message(db_));
            it = statements_.emplace(sql, stmt).first;
        }
        return Statement(db_, it->second);
    }

private:
    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*> statements_;
};

bool CreateCatalogue(const std::string& path, std::string& error)
{
    namespace fs = std::filesystem;
    const fs::path target(path);
    const fs::path temporary = target.string() + ".new";
    std::error_code ec;
    if (target.has_parent_path())
        fs::create_directories(target.parent_path(), ec);
    fs::remove(temporary, ec);

    const std::vector<HumanModel> humans = MakeHumanModels();
    const std::vector<GarmentDesign> designs = MakeGarmentDesigns();
    std::vector<std::string> thumbnails(humans.size());
    std::vector<GarmentPictures> pictures(designs.size());
    ParallelFor(humans.size() + designs.size(), [&](size_t i) {
        if (i < designs.size())
            pictures[i] = DrawGarmentPictures(designs[i]);
        else
            thumbnails[i - designs.size()] = DrawHumanThumbnail(humans[i - designs.size()]);
    });

    sqlite3* db = nullptr;
    try {
        if (sqlite3_open_v2(temporary.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK)
            throw std::runtime_error(Message(db));
        Exec(db, "PRAGMA journal_mode = OFF");
        Exec(db, "BEGIN");
        Exec(db, Schema);
        auto prepare = [db](const char* sql) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
                throw std::runtime_error(Message(db));
            return std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>(stmt, sqlite3_finalize);
        };
        {
            auto meta = prepare("INSERT INTO meta(key, value) VALUES (?1, ?2)");
            Statement s(db, meta.get());
            s.Bind(1, std::string("schema")).Bind(2, std::string(SchemaName)).Run();
            s.Bind(1, std::string("version")).Bind(2, std::string(SchemaVersion)).Run();
        }
        {
            auto insert = prepare(
                "INSERT INTO humans(id, gender, age, nation, size_class, size, breast, waist, hip, "
                "height, weight, thumbnail) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
            Statement s(db, insert.get());
            for (size_t i = 0; i < humans.size(); ++i) {
                const HumanModel& m = humans[i];
                if (thumbnails[i].empty())
                    throw std::runtime_error("the thumbnail of " + m.id + " could not be encoded");
                s.Bind(1, m.id)
                    .Bind(2, m.gender)
                    .Bind(3, m.age)
                    .Bind(4, m.nation)
                    .Bind(5, m.sizeClass)
                    .Bind(6, m.size);
                s.Bind(7, m.breastCm)
                    .Bind(8, m.waistCm)
                    .Bind(9, m.hipCm)
                    .Bind(10, m.heightCm)
                    .Bind(11, m.weightKg);
                s.BindBlob(12, thumbnails[i]).Run();
            }
        }
        {
            auto garment =
                prepare("INSERT INTO garments(number, name, gender, layer, head, trunk, legs, arms, hands, "
                        "feet) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
            auto picture =
                prepare("INSERT INTO garment_pictures(number, kind, mime, data) VALUES (?1, ?2, ?3, ?4)");
            Statement g(db, garment.get()), p(db, picture.get());
            for (size_t i = 0; i < designs.size(); ++i) {
                const GarmentDesign& d = designs[i];
                g.Bind(1, d.number).Bind(2, d.name).Bind(3, d.gender).Bind(4, d.layer);
                for (int k = 0; k < 6; ++k)
                    g.Bind(5 + k, d.cover[k]);
                g.Run();
                std::vector<std::pair<int, const std::string*>> kinds = {
                    {PictureCatalogue, &pictures[i].catalogue}, {PictureWorn, &pictures[i].worn}};
                for (int k = 0; k < 6; ++k)
                    kinds.emplace_back(PictureSegmentFirst + k, &pictures[i].segments[k]);
                for (auto [kind, data] : kinds) {
                    if (data->empty())
                        throw std::runtime_error("a picture of " + d.number + " could not be encoded");
                    p.Bind(1, d.number)
                        .Bind(2, kind)
                        .Bind(3, std::string("image/png"))
                        .BindBlob(4, *data)
                        .Run();
                }
            }
        }
        {
            // Every design of a gender is made in every size that the catalogue's models of that
            // gender wear.
            auto product =
                prepare("INSERT OR IGNORE INTO products(id, number, gender, nation, size_class, size) "
                        "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
            Statement s(db, product.get());
            for (const HumanModel& m : humans)
                for (const GarmentDesign& d : designs) {
                    if (d.gender != m.gender)
                        continue;
                    s.Bind(1, ProductId(d, m)).Bind(2, d.number).Bind(3, m.gender).Bind(4, m.nation);
                    s.Bind(5, m.sizeClass).Bind(6, m.size).Run();
                }
        }
        Exec(db, "COMMIT");
        if (sqlite3_close(db) != SQLITE_OK)
            throw std::runtime_error(Message(db));
        db = nullptr;
    } catch (const std::exception& e) {
        error = "cannot write the catalogue " + temporary.string() + ": " + e.what();
        sqlite3_close(db);
        fs::remove(temporary, ec);
        return false;
    }
    fs::rename(temporary, target, ec);
    if (ec) {
        error = "cannot replace " + target.string() + ": " + ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

Catalogue::Catalogue(std::string image) : image_(std::move(image)) {}
Catalogue::~Catalogue() = default;

namespace {

// The whole database file as one consistent image, read under SQLite's shared lock; throws when
// the file cannot be read as a database.
std::string ReadImage(const std::string& path)
{
    sqlite3* db = nullptr;
    std::string image;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_int64 size = 0;
        if (unsigned char* bytes = sqlite3_serialize(db, "main", &size, 0)) {
            image.assign(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
            sqlite3_free(bytes);
        } else {
            rc = SQLITE_ERROR;
        }
    }
    std::string message = rc == SQLITE_OK ? std::string() : Message(db);
    sqlite3_close(db);
    if (rc != SQLITE_OK || image.empty())
        throw std::runtime_error(message.empty() || message == "not an error" ? "it is empty" : message);
    return image;
}

} // namespace

// The file is read once, here: replacing, rewriting or deleting it while the server runs changes
// no answer until the next start.
std::unique_ptr<Catalogue> Catalogue::Open(const std::string& path, std::string& error)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = path + " does not exist or is not a file";
        return nullptr;
    }
    std::unique_ptr<Catalogue> catalogue;
    try {
        catalogue.reset(new Catalogue(ReadImage(path)));
        auto connection = catalogue->Acquire();
        {
            Statement s = connection->Prepare("SELECT value FROM meta WHERE key = 'schema'");
            if (!s.Step() || s.Text(0) != SchemaName)
                throw std::runtime_error("it is not a catalogue of tavora-webdb");
        }
        {
            Statement s = connection->Prepare("SELECT value FROM meta WHERE key = 'version'");
            if (!s.Step() || s.Text(0) != SchemaVersion)
                throw std::runtime_error("its catalogue version is not " + std::string(SchemaVersion));
        }
        catalogue->Release(std::move(connection));
        Counts counts = catalogue->Count();
        if (counts.humans == 0 || counts.garments == 0)
            throw std::runtime_error("the catalogue is empty");
    } catch (const std::exception& e) {
        error = "cannot read " + path + ": " + e.what();
        return nullptr;
    }
    return catalogue;
}

std::unique_ptr<Catalogue::Connection> Catalogue::Acquire()
{
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            auto connection = std::move(idle_.back());
            idle_.pop_back();
            return connection;
        }
    }
    return std::make_unique<Connection>(image_);
}

void Catalogue::Release(std::unique_ptr<Connection> connection)
{
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(connection));
}

// Runs f with a connection of the pool. A connection whose query threw is dropped rather than
// given back, so a broken one cannot poison later requests.
template <typename F> auto Catalogue::With(F&& f)
{
    auto connection = Acquire();
    auto result = f(*connection);
    Release(std::move(connection));
    return result;
}

std::optional<HumanModel> Catalogue::NearestHuman(int gender, const std::string& nation, double breastCm,
                                                  double waistCm, double hipCm)
{
    return With([&](Connection& c) -> std::optional<HumanModel> {
        Statement s = c.Prepare(std::string("SELECT ") + HumanColumns +
                                " FROM humans WHERE gender = ?1 AND nation = ?2 "
                                "ORDER BY (breast - ?3) * (breast - ?3) + (waist - ?4) * (waist - ?4) + "
                                "(hip - ?5) * (hip - ?5), id LIMIT 1");
        s.Bind(1, gender).Bind(2, nation).Bind(3, breastCm).Bind(4, waistCm).Bind(5, hipCm);
        if (!s.Step())
            return std::nullopt;
        return ReadHuman(s);
    });
}

std::optional<HumanModel> Catalogue::HumanById(const std::string& id)
{
    return With([&](Connection& c) -> std::optional<HumanModel> {
        Statement s = c.Prepare(std::string("SELECT ") + HumanColumns + " FROM humans WHERE id = ?1");
        s.Bind(1, id);
        if (!s.Step())
            return std::nullopt;
        return ReadHuman(s);
    });
}

std::optional<Picture> Catalogue::Thumbnail(const std::string& id)
{
    return With([&](Connection& c) -> std::optional<Picture> {
        Statement s = c.Prepare("SELECT thumbnail FROM humans WHERE id = ?1");
        s.Bind(1, id);
        if (!s.Step())
            return std::nullopt;
        return Picture{"image/jpeg", s.Blob(0)};
    });
}

std::vector<GarmentListEntry> Catalogue::GarmentList(int gender, const std::string& nation,
                                                     const std::string& sizeClass, const std::string& size,
                                                     int limit)
{
    return With([&](Connection& c) {
        Statement s =
            c.Prepare("SELECT p.id, p.number FROM products p JOIN garments g ON g.number = p.number "
                      "WHERE p.gender = ?1 AND p.nation = ?2 AND p.size_class = ?3 AND p.size = ?4 "
                      "ORDER BY g.layer, p.number LIMIT ?5");
        s.Bind(1, gender).Bind(2, nation).Bind(3, sizeClass).Bind(4, size).Bind(5, limit);
        std::vector<GarmentListEntry> out;
        while (s.Step())
            out.push_back({s.Text(0), s.Text(1)});
        return out;
    });
}

std::optional<std::array<double, 6>> Catalogue::CoverRatios(const std::string& garmentNumber)
{
    return With([&](Connection& c) -> std::optional<std::array<double, 6>> {
        Statement s =
            c.Prepare("SELECT head, trunk, legs, arms, hands, feet FROM garments WHERE number = ?1");
        s.Bind(1, garmentNumber);
        if (!s.Step())
            return std::nullopt;
        std::array<double, 6> ratios{};
        for (int k = 0; k < 6; ++k)
            ratios[k] = s.Double(k);
        return ratios;
    });
}

std::optional<Picture> Catalogue::ProductPicture(const std::string& productId)
{
    return With([&](Connection& c) -> std::optional<Picture> {
        Statement s = c.Prepare("SELECT gp.mime, gp.data FROM products p JOIN garment_pictures gp "
                                "ON gp.number = p.number AND gp.kind = ?2 WHERE p.id = ?1");
        s.Bind(1, productId).Bind(2, static_cast<int>(PictureCatalogue));
        if (!s.Step())
            return std::nullopt;
        return Picture{s.Text(0), s.Blob(1)};
    });
}

std::optional<Picture> Catalogue::GarmentPicture(const std::string& garmentNumber, int kind)
{
    return With([&](Connection& c) -> std::optional<Picture> {
        Statement s = c.Prepare("SELECT mime, data FROM garment_pictures WHERE number = ?1 AND kind = ?2");
        s.Bind(1, garmentNumber).Bind(2, kind);
        if (!s.Step())
            return std::nullopt;
        return Picture{s.Text(0), s.Blob(1)};
    });
}

Catalogue::Counts Catalogue::Count()
{
    return With([](Connection& c) {
        Counts counts;
        long* targets[] = {&counts.humans, &counts.garments, &counts.products, &counts.pictures};
        const char* tables[] = {"humans", "garments", "products", "garment_pictures"};
        for (int i = 0; i < 4; ++i) {
            Statement s = c.Prepare(std::string("SELECT count(*) FROM ") + tables[i]);
            if (s.Step())
                *targets[i] = s.Long(0);
        }
        return counts;
    });
}

} // namespace webdb
