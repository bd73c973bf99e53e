#include "core/results/ResultsWriter.h"

#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

namespace tavora::results {

namespace {

const char* const SegmentNames[SegmentCount] = {"Head", "Trunk", "Arm", "Hand", "Leg", "Foot"};
const char* const LayerNames[BodyLayerCount] = {"Core", "Muscle", "Fat", "Skin"};

std::string JsonText(const char* text, std::size_t width)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < width && text[i]; ++i) {
        unsigned char ch = static_cast<unsigned char>(text[i]);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += char(ch);
        } else if (ch < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", ch);
            out += buffer;
        } else {
            out += char(ch);
        }
    }
    return out + "\"";
}

std::string Number(double v)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.10g", v);
    return buffer;
}

std::FILE* OpenCsv(const std::filesystem::path& path, const std::string& header)
{
    std::FILE* f = std::fopen(path.string().c_str(), "wb");
    if (f) {
        std::fputs(header.c_str(), f);
        std::fputc('\n', f);
        std::fflush(f);
    }
    return f;
}

}  // namespace

ResultsWriter::~ResultsWriter()
{
    for (std::FILE* f : {Body, Clothing, Comfort})
        if (f)
            std::fclose(f);
}

bool ResultsWriter::Open(const std::string& directory, const CSimulateData& data,
                         const std::vector<StageInfo>& stages, std::string* message)
{
    namespace fs = std::filesystem;
    Directory = directory;
    Stages = stages;
    std::error_code ec;
    fs::create_directories(fs::path(directory), ec);
    if (!fs::is_directory(fs::path(directory), ec)) {
        *message = "The simulation files directory \"" + directory + "\" cannot be created.";
        return false;
    }
    std::string body = "time_s,stage";
    for (int s = 0; s < SegmentCount; ++s)
        for (int l = 0; l < BodyLayerCount; ++l)
            body += std::string(",T_") + SegmentNames[s] + LayerNames[l] + "_C";
    body += ",T_Blood_C,T_MeanSkin_C,HeadCoreError_K,SkinSignal_K,Metabolism_W,Shivering_W,"
            "SweatRate_g_per_h,Respiration_W";
    const char* const perSegment[] = {"Evaporative_W", "Dry_W", "SkinBloodFlow_L_per_h", "SkinLiquid_g"};
    for (const char* quantity : perSegment)
        for (int s = 0; s < SegmentCount; ++s)
            body += std::string(",") + SegmentNames[s] + quantity;
    fs::path dir(directory);
    Body = OpenCsv(dir / "body.csv", body);
    Clothing = OpenCsv(dir / "clothing.csv",
                       "time_s,stage,segment,layer,point,fabric,T_C,RH_percent,regain_percent,pcm_melted_fraction");
    Comfort = OpenCsv(dir / "comfort.csv",
                      "time_s,stage,T_MeanSkin_C,wettedness,insulation_clo,PMV,PPD_percent");
    if (!Body || !Clothing || !Comfort) {
        *message = "The results cannot be written into \"" + directory + "\".";
        return false;
    }
    Settings = "  \"settings\": {\"TimeStep_s\": " + Number(data.TimeStep) +
               ", \"SaveFrequency_s\": " + Number(data.SaveFrequency) +
               ", \"FabricGridCount\": " + Number(data.FabricGridCount) +
               ", \"FiberGridCount\": " + Number(data.FiberGridCount) +
               ", \"InitialTemperature_K\": " + Number(data.InitialTemperature) +
               ", \"InitialHumidity\": " + Number(data.InitialHumidity) +
               ", \"InitialPressure_Pa\": " + Number(data.InitialPressure) + "},\n";
    Settings += "  \"stages\": [";
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const StageType& stage = *data.Stages[i];
        Settings += std::string(i ? ",\n" : "\n") + "    {\"name\": " + JsonText(stage.StageName, sizeof stage.StageName) +
                    ", \"start_s\": " + Number(stages[i].StartSeconds) +
                    ", \"duration_s\": " + Number(stages[i].DurationSeconds) +
                    ", \"MetabolicRate_W_per_m2\": " + Number(stage.MetabolicRate) +
                    ", \"AirTemperature_C\": " + Number(stage.AirTemperature) +
                    ", \"RelativeHumidity_percent\": " + Number(stage.RelativeHumidity) +
                    ", \"WindVelocity_m_per_s\": " + Number(stage.WindVelocity) + "}";
    }
    Settings += "\n  ],\n";
    return WriteMetadata(nullptr);
}

bool ResultsWriter::Write(const SimulationSample& x, const std::vector<ClothingPoint>& clothing)
{
    if (!Body)
        return false;
    std::string row = Number(x.Time) + "," + std::to_string(x.Stage + 1);
    for (int s = 0; s < SegmentCount; ++s)
        for (int l = 0; l < BodyLayerCount; ++l)
            row += "," + Number(x.NodeTemperature[s][l]);
    for (double v : {x.BloodTemperature, x.MeanSkinTemperature, x.HeadCoreError, x.SkinSignal, x.Metabolism,
                     x.Shivering, x.SweatRate, x.Respiration})
        row += "," + Number(v);
    for (const double* values : {x.EvaporativeLoss, x.DryLoss, x.SkinBloodFlow, x.SkinLiquid})
        for (int s = 0; s < SegmentCount; ++s)
            row += "," + Number(values[s]);
    row += "\n";
    bool ok = std::fputs(row.c_str(), Body) >= 0;
    std::string stamp = Number(x.Time) + "," + std::to_string(x.Stage + 1) + ",";
    for (const ClothingPoint& p : clothing) {
        std::string line = stamp + SegmentNames[p.Segment] + "," + std::to_string(p.Layer + 1) + "," +
                           std::to_string(p.Point + 1) + "," + std::to_string(p.Fabric) + "," +
                           Number(p.Temperature) + "," + Number(p.Humidity) + "," + Number(p.Regain) + "," +
                           Number(p.Melted) + "\n";
        ok = ok && std::fputs(line.c_str(), Clothing) >= 0;
    }
    std::string comfort = stamp + Number(x.MeanSkinTemperature) + "," + Number(x.Wettedness) + "," +
                          Number(x.Insulation) + "," + Number(x.PMV) + "," + Number(x.PPD) + "\n";
    ok = ok && std::fputs(comfort.c_str(), Comfort) >= 0;
    // Flushed at every saved instant: a run in progress can be read.
    ok = ok && std::fflush(Body) == 0 && std::fflush(Clothing) == 0 && std::fflush(Comfort) == 0;
    if (!ok)
        Failed = true;
    return ok;
}

bool ResultsWriter::Close(const SimulationSummary& summary)
{
    bool ok = !Failed;
    for (std::FILE** f : {&Body, &Clothing, &Comfort})
        if (*f) {
            ok = std::fclose(*f) == 0 && ok;
            *f = nullptr;
        }
    return WriteMetadata(&summary) && ok;
}

bool ResultsWriter::WriteMetadata(const SimulationSummary* summary)
{
    namespace fs = std::filesystem;
    std::string text = "{\n  \"program\": \"Tavora\",\n  \"version\": \"" + std::string(TavoraCoreVersion()) + "\",\n";
    std::time_t now = std::time(nullptr);
    char when[32] = {};
    std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&now));
    text += std::string("  \"written\": \"") + when + "\",\n";
    text += Settings;
    if (!summary) {
        text += "  \"status\": \"running\"\n}\n";
    } else {
        const char* status = summary->Status == SimulationCompleted   ? "completed"
                             : summary->Status == SimulationCancelled ? "cancelled"
                                                                       : "failed";
        text += std::string("  \"status\": \"") + status + "\",\n";
        text += "  \"steps\": " + std::to_string(summary->Steps) + ",\n";
        text += "  \"simulated_s\": " + Number(summary->SimulatedSeconds) + ",\n";
        text += "  \"wall_s\": " + Number(summary->WallSeconds) + ",\n";
        text += "  \"energy_balance_error\": " + Number(summary->EnergyBalanceError) + ",\n";
        text += "  \"water_balance_error\": " + Number(summary->WaterBalanceError) + "\n}\n";
    }
    fs::path target = fs::path(Directory) / "run.json";
    fs::path temp = fs::path(Directory) / "run.json.tmp";
    std::FILE* f = std::fopen(temp.string().c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fputs(text.c_str(), f) >= 0;
    ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    if (ok)
        fs::rename(temp, target, ec);
    return ok && !ec;
}

}  // namespace tavora::results
