// Request handling of tavora-webdb without sockets: the human query by measurements, one
// garment picture, the garment list; and building a catalogue.
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "server/Catalogue.h"
#include "server/Service.h"

namespace {

std::string CataloguePath()
{
    static const std::string path = [] {
        auto p = std::filesystem::temp_directory_path() / "tavora-bench-webdb.sqlite";
        std::string error;
        if (!webdb::CreateCatalogue(p.string(), error))
            throw std::runtime_error(error);
        return p.string();
    }();
    return path;
}

webdb::WebDbService& Service()
{
    static std::unique_ptr<webdb::Catalogue> catalogue = [] {
        std::string error;
        auto c = webdb::Catalogue::Open(CataloguePath(), error);
        if (!c)
            throw std::runtime_error(error);
        return c;
    }();
    static webdb::WebDbService service(*catalogue);
    return service;
}

webdb::WebRequest Request(const std::string& path, std::multimap<std::string, std::string> params)
{
    webdb::WebRequest r;
    r.path = path;
    r.params = std::move(params);
    r.targetLength = 100;
    return r;
}

void Run(benchmark::State& state, const webdb::WebRequest& request)
{
    auto& service = Service();
    size_t bytes = 0;
    for (auto _ : state) {
        webdb::WebResponse response = service.Handle(request);
        if (response.status != 200)
            state.SkipWithError("the request failed");
        bytes += response.body.size();
        benchmark::DoNotOptimize(response);
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

void BM_HumanByMeasurements(benchmark::State& state)
{
    Run(state, Request("/Interface/Human_Item.aspx", {{"gender", "0"},
                                                      {"nation", "  China"},
                                                      {"breast", "88.000000"},
                                                      {"waist", "74.000000"},
                                                      {"hip", "90.000000"}}));
}
BENCHMARK(BM_HumanByMeasurements)->ThreadRange(1, 8)->UseRealTime();

void BM_GarmentPicture(benchmark::State& state)
{
    Run(state, Request("/Picture.aspx", {{"productID", "TSH-CN-M-170-88A"}}));
}
BENCHMARK(BM_GarmentPicture)->ThreadRange(1, 8)->UseRealTime();

void BM_GarmentList(benchmark::State& state)
{
    Run(state, Request("/Interface/Garment-image.aspx",
                       {{"gender", "0"}, {"nation", "China"}, {"sizeClass", "A"}, {"size", "170/88A"}}));
}
BENCHMARK(BM_GarmentList);

void BM_CreateCatalogue(benchmark::State& state)
{
    const auto path = std::filesystem::temp_directory_path() / "tavora-bench-webdb-create.sqlite";
    for (auto _ : state) {
        std::string error;
        if (!webdb::CreateCatalogue(path.string(), error))
            state.SkipWithError(error.c_str());
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_CreateCatalogue)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
