// The store's hot operations: the exchange sort that every list rebuild runs, the save that
// every keystroke in the note box runs, and the load at start-up.
//
//   build/bench/bench_store            medians of 7 repetitions
//
// The exchange sort run literally (keys upper-cased anew at every comparison, whole records
// swapped; the tests' reference, tests/store/literal_sort.h) runs beside the program's sortuj of a
// list of record numbers, so that the ratio of the two is measured in one run.

#include "literal_sort.h"
#include "location_file.h"
#include "shown_list.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

namespace {

/** n records with names like the standard data's: a few hundred distinct words, many repeats. */
TTabela sample(int n)
{
    static const char *parts[] = {"Greywater",
                                  "Ashen",
                                  "Fort",
                                  "Cave",
                                  "Mine",
                                  "Old",
                                  "Inn",
                                  "Shrine",
                                  "Ruin",
                                  "\xA3\xF3"
                                  "d\xBC",
                                  "Kamie\xF1",
                                  "Stara"};
    TTabela t;
    std::uint64_t s = 42;
    for (int i = 0; i < n; ++i) {
        TLokacja l = blankLocation();
        std::string name;
        for (int k = 0; k < 3; ++k) {
            s = s * 6364136223846793005ull + 1442695040888963407ull;
            name += parts[(s >> 33) % std::size(parts)];
            name += ' ';
        }
        for (auto &slot : l.nazwa)
            slot.set(name);
        l.numer = i;
        t.push_back(l);
    }
    return t;
}

void BM_sortuj(benchmark::State &state)
{
    const TTabela lokacje = sample(static_cast<int>(state.range(0)));
    IndexList inFileOrder(lokacje.size());
    std::iota(inFileOrder.begin(), inFileOrder.end(), 0);
    for (auto _ : state) {
        state.PauseTiming();
        IndexList list = inFileOrder;
        state.ResumeTiming();
        sortuj(list, lokacje, ByName, LangEnglish);
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(BM_sortuj)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_literalExchangeSort(benchmark::State &state)
{
    const TTabela pattern = sample(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        TTabela t = pattern;
        state.ResumeTiming();
        literalSort(t, static_cast<int>(t.size()) - 1, ByName, LangEnglish);
        benchmark::DoNotOptimize(t.data());
    }
}
BENCHMARK(BM_literalExchangeSort)->Arg(1000)->Unit(benchmark::kMillisecond);

std::string tempFolder()
{
    char pattern[] = "/tmp/halvenna-bench-XXXXXX";
    return mkdtemp(pattern);
}

void BM_zapisz(benchmark::State &state)
{
    const std::string folder = tempFolder();
    const TTabela t = sample(static_cast<int>(state.range(0)));
    LocationFile plik(folder + "/location.map");
    for (auto _ : state)
        if (!plik.zapisz(t).ok())
            state.SkipWithError("save failed");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_zapisz)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_wczytaj(benchmark::State &state)
{
    const std::string folder = tempFolder();
    if (!LocationFile(folder + "/location.map")
             .zapisz(sample(static_cast<int>(state.range(0))))
             .ok())
        state.SkipWithError("cannot write the file to load");
    for (auto _ : state) {
        TTabela t;
        if (!LocationFile(folder + "/location.map").wczytaj(t).ok())
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(t.data());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_wczytaj)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Medians of several runs: these machines are noisy.
    std::vector<char *> args(argv, argv + argc);
    std::string reps = "--benchmark_repetitions=7",
                only = "--benchmark_report_aggregates_only=true";
    args.push_back(reps.data());
    args.push_back(only.data());
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
