// Building one analytics hit URL (target: under 1 us a hit).
#include <benchmark/benchmark.h>

#include "analytics/HitUrl.h"

namespace {

// Times the text work behind analytics hits: event and screen-view URLs built from one shared
// constant HitUrl, and the escaping function by itself. Each iteration makes and destroys its own
// std::string, so that cost is in the result, and DoNotOptimize keeps the compiler from dropping
// the unused text.
const jr::HitUrl kHit{"http://analytics.jetroad.invalid",
                      "chinesesimplified",
                      "1920x1080",
                      "Jet+Road",
                      "UA-000000000",
                      "com.velmoc.AppNameHere",
                      "",
                      "1.00"};

void BM_EventHit(benchmark::State& state) {
  for (auto _ : state) {
    std::string url = kHit.event("Backpage button click", "Yes (Quit)", "", 0);
    benchmark::DoNotOptimize(url);
  }
}
BENCHMARK(BM_EventHit);

// These characters take three UTF-8 bytes each, so the two in the first text are six bytes. The -5
// adds a negative value, where BM_EventHit passes 0.
void BM_EventHitWithChineseTexts(benchmark::State& state) {
  for (auto _ : state) {
    // 关卡 / 开始 游戏 / 第 3 关
    std::string url =
        kHit.event("\xe5\x85\xb3\xe5\x8d\xa1", "\xe5\xbc\x80\xe5\xa7\x8b \xe6\xb8\xb8\xe6\x88\x8f",
                   "\xe7\xac\xac 3 \xe5\x85\xb3", -5);
    benchmark::DoNotOptimize(url);
  }
}
BENCHMARK(BM_EventHitWithChineseTexts);

void BM_ScreenViewHit(benchmark::State& state) {
  for (auto _ : state) {
    std::string url = kHit.screenView("Start");
    benchmark::DoNotOptimize(url);
  }
}
BENCHMARK(BM_ScreenViewHit);

void BM_EscapeAppName(benchmark::State& state) {
  for (auto _ : state) {
    std::string escaped = jr::escapeHitText("App Name Here (free) & more");
    benchmark::DoNotOptimize(escaped);
  }
}
BENCHMARK(BM_EscapeAppName);

}  // namespace

BENCHMARK_MAIN();
