// Costs of the storage paths the game hits: a save and reload of the progress record (done several
// times in a row when moving to the next level), a cached preference read (every frame), and a
// preference write (committed to disk at once).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/Prefs.h"
#include "progress/SaveLoad.h"

namespace {

// A fresh data directory for one benchmark run, removed afterwards.
class BenchDataDir {
 public:
  BenchDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "steelfield-bench-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    storage::SetPersistentDataPath(dir_);
    storage::PlayerPrefs::Open(dir_);
    engine::Debug::SetEcho(false);
  }
  ~BenchDataDir() {
    storage::PlayerPrefs::Close();
    std::filesystem::remove_all(dir_);
  }

 private:
  std::string dir_;
};

void BM_SaveLoadRoundTrip(benchmark::State& state) {
  BenchDataDir dir;
  int level = 1;
  for (auto _ : state) {
    SaveData::Instance = std::make_unique<SaveData>(level, 0, 1, level / 2 + 3, true);
    SaveLoad::SaveProgress();
    SaveData::Instance = std::make_unique<SaveData>();
    SaveLoad::LoadProgress();
    benchmark::DoNotOptimize(SaveData::Instance->Level);
    level = level % 500 + 1;
  }
}
BENCHMARK(BM_SaveLoadRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_PrefsGetIntCached(benchmark::State& state) {
  BenchDataDir dir;
  for (int i = 0; i < 40; ++i) storage::PlayerPrefs::SetInt("Weapon" + std::to_string(i), 1);
  storage::PlayerPrefs::SetInt("TotalCoins", 1200);
  for (auto _ : state) benchmark::DoNotOptimize(storage::PlayerPrefs::GetInt("TotalCoins"));
}
BENCHMARK(BM_PrefsGetIntCached);

void BM_PrefsSetInt(benchmark::State& state) {
  BenchDataDir dir;
  int coins = 0;
  for (auto _ : state) storage::PlayerPrefs::SetInt("TotalCoins", ++coins);  // A new value: a real commit.
}
BENCHMARK(BM_PrefsSetInt)->Unit(benchmark::kMicrosecond);

}  // namespace
