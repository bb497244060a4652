// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT
//
// Prints the one table of scripts/bench from the JSON files that the benchmark
// binaries wrote (--benchmark_out) and from the peak resident set sizes that the
// script measured, one number in KiB per line of the --rss file.
//
// The median, minimum and maximum of a benchmark are the aggregate rows that
// Google Benchmark writes for its repetitions (median, and the min and max that
// statistics.h adds). A figure measured once in each of several processes (the
// first construction in a process, the program's memory) has no such rows: its
// three are taken over the processes here. Further sittings of the chart's
// figures (--sitting=NAME:FILE) get a table of the chart's targets of their
// own. Exits with 1 when a benchmark reported an error or a figure is missing;
// a missed target is only shown.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Stats {
    double median;
    double min;
    double max;
};

// What one benchmark wrote: its aggregate rows by statistic, or, run once per
// process, its single rows from every file.
struct Runs {
    std::map<QString, QJsonObject> aggregates;
    std::vector<QJsonObject> singles;
    std::string time_unit;
    std::string error;
};

// Number text with std::to_chars: fixed point, with fewer decimals for larger
// values, so that every figure shows three or four significant digits.
std::string number(double value)
{
    if (!std::isfinite(value))
        return "-";
    const double magnitude = std::fabs(value);
    const int decimals = magnitude >= 100 ? 0 : magnitude >= 10 ? 1 : magnitude >= 1 ? 2 : 3;
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals);
    return std::string(buffer.data(), result.ptr);
}

std::string integer(long long value)
{
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

// The benchmark's own name: the run name without the suffixes that Google
// Benchmark appends for fixed iterations, repetitions and manual time.
std::string base_name(const std::string &run_name)
{
    std::size_t cut = run_name.size();
    for (const std::string_view suffix :
         {"/iterations:", "/repeats:", "/manual_time", "/min_time:"})
        cut = std::min(cut, run_name.find(suffix));
    return run_name.substr(0, cut);
}

// One value from each of several processes.
std::optional<Stats> over_processes(std::vector<double> v)
{
    if (v.empty())
        return std::nullopt;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    const double median = n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
    return Stats{median, v.front(), v.back()};
}

// `key` is "real_time" (in the benchmark's own time unit) or a counter's name.
std::optional<Stats> stats_of(const Runs &runs, const QString &key)
{
    const auto median = runs.aggregates.find(QStringLiteral("median"));
    const auto min = runs.aggregates.find(QStringLiteral("min"));
    const auto max = runs.aggregates.find(QStringLiteral("max"));
    if (median != runs.aggregates.end() && min != runs.aggregates.end()
        && max != runs.aggregates.end())
        return Stats{median->second.value(key).toDouble(), min->second.value(key).toDouble(),
                     max->second.value(key).toDouble()};
    std::vector<double> values;
    for (const QJsonObject &run : runs.singles)
        if (run.contains(key))
            values.push_back(run.value(key).toDouble());
    return over_processes(values);
}

struct Data {
    std::map<std::string, Runs> runs; // by benchmark name
    std::string context;
};

bool read_json(const char *path, Data &data)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "bench_table: cannot read %s\n", path);
        return false;
    }
    // Google Benchmark writes a counter's coefficient of variation over a mean
    // of 0 (no context switch in any press) as NaN, which JSON has no word for.
    QByteArray text = file.readAll();
    for (const char *word : {": -NaN", ": NaN", ": -Infinity", ": Infinity"})
        text.replace(word, ": null");
    QJsonParseError parse_error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &parse_error);
    if (parse_error.error != QJsonParseError::NoError || !document.isObject()) {
        std::fprintf(stderr, "bench_table: %s is not benchmark output\n", path);
        return false;
    }
    const QJsonObject root = document.object();
    if (data.context.empty()) {
        const QJsonObject context = root.value(QStringLiteral("context")).toObject();
        data.context = context.value(QStringLiteral("date")).toString().toStdString() + ", "
            + integer(context.value(QStringLiteral("num_cpus")).toInt()) + " CPUs at "
            + integer(context.value(QStringLiteral("mhz_per_cpu")).toInt()) + " MHz";
    }
    for (const QJsonValue &entry : root.value(QStringLiteral("benchmarks")).toArray()) {
        const QJsonObject run = entry.toObject();
        Runs &runs
            = data.runs[base_name(run.value(QStringLiteral("run_name")).toString().toStdString())];
        runs.time_unit = run.value(QStringLiteral("time_unit")).toString().toStdString();
        if (run.value(QStringLiteral("error_occurred")).toBool())
            runs.error = run.value(QStringLiteral("error_message")).toString().toStdString();
        else if (run.value(QStringLiteral("run_type")).toString() == QStringLiteral("aggregate"))
            runs.aggregates[run.value(QStringLiteral("aggregate_name")).toString()] = run;
        else if (run.value(QStringLiteral("repetitions")).toInt() == 1)
            runs.singles.push_back(run);
        // The single rows of a benchmark with repetitions are in its aggregates.
    }
    return true;
}

bool read_rss(const char *path, std::vector<double> &mib, std::string &error)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "bench_table: cannot read %s\n", path);
        return false;
    }
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty())
            continue;
        bool ok = false;
        const double kib = line.toDouble(&ok);
        if (ok)
            mib.push_back(kib / 1024.0);
        else
            error = "unreadable line in " + std::string(path);
    }
    return true;
}

class Table
{
public:
    void row(const std::string &figure, const std::optional<Stats> &s, const std::string &unit,
             std::optional<double> target = std::nullopt, const std::string &error = {})
    {
        Row r{figure, "-", "-", "-", unit, "", ""};
        if (!error.empty()) {
            r.verdict = "error: " + error;
            failed = true;
        } else if (!s) {
            r.verdict = "no data";
            failed = true;
        } else {
            r.median = number(s->median);
            r.min = number(s->min);
            r.max = number(s->max);
            if (target) {
                r.target = "<= " + number(*target);
                r.verdict = s->median <= *target ? "met" : "MISSED";
            }
        }
        rows.push_back(r);
    }

    void print() const
    {
        const std::array<std::string, 7> header{"figure", "median", "min",    "max",
                                                "unit",   "target", "verdict"};
        std::array<std::size_t, 7> width{};
        for (std::size_t c = 0; c < header.size(); ++c)
            width[c] = header[c].size();
        for (const Row &r : rows) {
            const auto cells = r.cells();
            for (std::size_t c = 0; c < cells.size(); ++c)
                width[c] = std::max(width[c], cells[c].size());
        }
        const auto line = [&](const std::array<std::string, 7> &cells) {
            std::string text = "|";
            for (std::size_t c = 0; c < cells.size(); ++c) {
                // Figures left, numbers right.
                const std::size_t pad = width[c] - cells[c].size();
                const bool numeric = c >= 1 && c <= 3;
                text.push_back(' ');
                if (numeric)
                    text.append(pad, ' ');
                text.append(cells[c]);
                if (!numeric)
                    text.append(pad, ' ');
                text.append(" |");
            }
            std::puts(text.c_str());
        };
        line(header);
        std::array<std::string, 7> rule;
        for (std::size_t c = 0; c < rule.size(); ++c)
            rule[c] = std::string(width[c], '-');
        line(rule);
        for (const Row &r : rows)
            line(r.cells());
    }

    bool failed = false;

private:
    struct Row {
        std::string figure, median, min, max, unit, target, verdict;
        std::array<std::string, 7> cells() const
        {
            return {figure, median, min, max, unit, target, verdict};
        }
    };
    std::vector<Row> rows;
};

// Least-squares slope of y over x.
double slope(const std::vector<double> &x, const std::vector<double> &y)
{
    const double n = static_cast<double>(x.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sx += x[i];
        sy += y[i];
        sxx += x[i] * x[i];
        sxy += x[i] * y[i];
    }
    const double d = n * sxx - sx * sx;
    return d == 0 ? NAN : (n * sxy - sx * sy) / d;
}

std::optional<Stats> slope_row(const std::vector<double> &x, const std::vector<double> &y)
{
    const double s = x.size() >= 2 ? slope(x, y) : NAN;
    return std::isfinite(s) ? std::optional<Stats>(Stats{s, NAN, NAN}) : std::nullopt;
}

} // namespace

int main(int argc, char **argv)
{
    Data data;
    std::vector<double> rss;
    std::string rss_error;
    // Further sittings of the chart's figures, each NAME:FILE, in their order.
    std::vector<std::pair<std::string, Data>> sittings;
    bool read_ok = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.substr(0, 6) == "--rss=") {
            read_ok = read_rss(argv[i] + 6, rss, rss_error) && read_ok;
        } else if (arg.substr(0, 10) == "--sitting=") {
            const std::string_view spec = arg.substr(10);
            const std::size_t colon = spec.find(':');
            if (colon == std::string_view::npos) {
                std::fprintf(stderr, "bench_table: a sitting is NAME:FILE, not %s\n", argv[i]);
                read_ok = false;
                continue;
            }
            sittings.emplace_back(std::string(spec.substr(0, colon)), Data{});
            const std::string path(spec.substr(colon + 1));
            read_ok = read_json(path.c_str(), sittings.back().second) && read_ok;
        } else {
            read_ok = read_json(argv[i], data) && read_ok;
        }
    }

    // Times are read in the unit each benchmark was registered with.
    const QString time = QStringLiteral("real_time");
    Table table;
    const auto time_row
        = [&](const std::string &figure, const std::string &name, const std::string &unit,
              std::optional<double> target = std::nullopt) {
              const Runs &runs = data.runs[name];
              const std::string error
                  = runs.error.empty() && !runs.time_unit.empty() && runs.time_unit != unit
                  ? "registered in " + runs.time_unit
                  : runs.error;
              table.row(figure, stats_of(runs, time), unit, target, error);
          };
    const auto median_of = [&](const std::string &name, const QString &key) {
        const auto s = stats_of(data.runs[name], key);
        return s ? std::optional<double>(s->median) : std::nullopt;
    };

    // 1. The model against the bare loop.
    time_row("model: calcola_corrente_eulero, defaults", "model/calcola_corrente_eulero", "us");
    time_row("model: bare loop, same recurrence, preallocated", "model/bare_loop", "us");
    {
        const auto model = stats_of(data.runs["model/calcola_corrente_eulero"], time);
        const auto bare = stats_of(data.runs["model/bare_loop"], time);
        std::optional<Stats> ratio;
        if (model && bare)
            ratio = Stats{model->median / bare->median, model->min / bare->min,
                          model->max / bare->max};
        table.row("model / bare loop (of medians, mins, maxes)", ratio, "x", 1.3);
    }
    // The analysis of one run (two runs of the model, the exact peaks, the
    // worst angle and IEC 60909), which must cost well under 5 ms.
    time_row("analysis: analizza_guasto, defaults", "model/analizza_guasto/50", "ms", 5.0);
    time_row("analysis: analizza_guasto, f 400 Hz", "model/analizza_guasto/400", "ms", 5.0);
    // The radial study of "Dati di rete", done again at every keystroke:
    // a transformer and six sections, seven points in both cases.
    time_row("study: studia_rete_radiale, 6 sections, 50 Hz", "model/studia_rete_radiale/50", "ms",
             5.0);
    time_row("study: studia_rete_radiale, 6 sections, 1000 Hz", "model/studia_rete_radiale/1000",
             "ms", 50.0);
    // The model's share of the study of the step, whose three figures must follow a
    // change of r within 50 ms: at most half of it, the rest for the plotting.
    time_row("study: a change of r, studia_passo + note, defaults, r 0.005", "model/studia_passo/5",
             "ms", 25.0);
    time_row("study: a change of r, studia_passo + note, defaults, r 1.25",
             "model/studia_passo/1250", "ms", 25.0);
    time_row("study: the order plot of a new run, convergenza, defaults", "model/convergenza", "ms",
             25.0);

    // 2 and 4. The update action end to end, by size of the chart surface, and
    // the bare repaint of the same surface.
    const std::vector<std::pair<std::string, std::string>> surfaces{
        {"default_window", "window 900 x 650 (chart 524 x 610)"},
        {"canvas:960x540", "chart 960 x 540"},
        {"canvas:1280x720", "chart 1280 x 720"},
        {"canvas:1920x1080", "chart 1920 x 1080"},
        {"canvas:2560x1440", "chart 2560 x 1440"},
    };
    for (const auto &[key, label] : surfaces)
        time_row("update action, " + label, "update/" + key, "ms",
                 key == "default_window" ? std::optional<double>(5.0) : std::nullopt);
    for (const auto &[key, label] : surfaces)
        time_row("repaint only, " + label, "repaint/" + key, "ms");
    for (const std::string kind : {"update", "repaint"}) {
        std::vector<double> area, median;
        for (const auto &[key, label] : surfaces) {
            const auto t = median_of(kind + "/" + key, time);
            const auto mp = median_of(kind + "/" + key, QStringLiteral("megapixels"));
            if (t && mp) {
                area.push_back(*mp);
                median.push_back(*t);
            }
        }
        table.row(kind + " slope over chart pixel area (fit of medians)", slope_row(area, median),
                  "ms/Mpixel");
    }

    time_row("readout: pointer move of 5 px over the plot, window 900 x 650",
             "readout/pointer_move", "ms", 1.0);
    time_row("zoom: wheel notch that changes the range, window 900 x 650", "zoom/wheel_notch",
             "ms");

    // 5. The chart against its floor, a bare QPainter figure measured in the same run.
    time_row("floor: new curve painted whole, chart 524 x 610", "floor/update", "ms");
    time_row("floor: repaint of the same", "floor/repaint", "ms");
    time_row("floor: readout move over the cached figure", "floor/cached_move", "ms");
    time_row("chart layer alone, 1 curve of 2000 points", "chart/curves/1", "ms");
    time_row("chart layer alone, 10 curves of 2000 points", "chart/curves/10", "ms");
    time_row("comparing: update, 6 pinned runs, exact current, components", "compare/update", "ms");
    time_row("comparing: pointer move of 5 px, the same chart", "compare/pointer_move", "ms");
    time_row("floor: a press, the model, two labels and the new curve painted", "floor/press",
             "ms");
    const auto ratio_of = [&](Data &in, const std::string &name, const std::string &floor) {
        const auto real = stats_of(in.runs[name], time);
        const auto base = stats_of(in.runs[floor], time);
        std::optional<Stats> ratio;
        if (real && base)
            ratio
                = Stats{real->median / base->median, real->min / base->min, real->max / base->max};
        return ratio;
    };
    const auto ratio_row = [&](const std::string &figure, const std::string &name,
                               const std::string &floor, std::optional<double> target) {
        table.row(figure, ratio_of(data, name, floor), "x", target);
    };
    // The chart's targets, held in every sitting: the full run, and processes
    // that run the figures and their floors alone, on one core and on four.
    struct ChartTarget {
        std::string figure;
        std::string name;
        // A floor to divide by, or none for a count of the benchmark's own.
        std::string floor;
        double target;
    };
    const std::vector<ChartTarget> chart_targets{
        {"update action / floor press (of medians, mins, maxes)", "update/default_window",
         "floor/press", 1.5},
        {"chart layer alone, 1 curve / floor update", "chart/curves/1", "floor/update", 1.5},
        {"10 curves / 1 curve", "chart/curves/10", "chart/curves/1", 1.3},
        {"comparing update / update action", "compare/update", "update/default_window", 1.3},
        {"pointer move / floor cached move", "readout/pointer_move", "floor/cached_move", 1.2},
        {"context switches a press, update action", "update/default_window", "", 2},
        {"context switches a press, comparing update", "compare/update", "", 2},
    };
    const auto target_row
        = [&](Table &into, Data &in, const ChartTarget &target, const std::string &suffix) {
              if (target.floor.empty())
                  into.row(target.figure + suffix,
                           stats_of(in.runs[target.name], QStringLiteral("context_switches")),
                           "count", target.target);
              else
                  into.row(target.figure + suffix, ratio_of(in, target.name, target.floor), "x",
                           target.target);
          };
    for (const ChartTarget &target : chart_targets)
        target_row(table, data, target, {});
    ratio_row("update action / floor update, the figure alone", "update/default_window",
              "floor/update", std::nullopt);
    ratio_row("wheel notch / floor repaint", "zoom/wheel_notch", "floor/repaint", 2.0);
    // The box of the analysis, computed when asked for after a new run, against
    // a bare dialog showing the same text.
    time_row("box: Confronto con la IEC 60909, asked to painted, defaults", "box/iec_comparison",
             "ms", 5.0);
    time_row("floor: the same analysis and a kept bare dialog, to painted", "floor/dialog", "ms");
    ratio_row("box / floor dialog", "box/iec_comparison", "floor/dialog", 2.0);
    time_row("for comparison: a kept QMessageBox, new text to painted", "box/kept_message_box",
             "ms");
    // "Copia relazione" from the request to the clipboard, against the same
    // item made with bare QPainter calls: the PDF's lines of text one after the
    // other and the figure, the same PNG, the text.
    time_row("report: Copia relazione, request to clipboard, defaults", "report/copy", "ms", 100.0);
    time_row("floor: the same analysis, a bare QPainter PDF, PNG and text", "floor/report", "ms");
    ratio_row("report / floor report", "report/copy", "floor/report", 2.0);
    // The study window's three figures after a change of r at its defaults (the
    // default branch, 100 ms, every method shown: some 2000 steps a method),
    // against the same model calls and three figures painted bare.
    time_row("study: three figures after a change of r, defaults", "study/change_of_r", "ms",
             50.0);
    time_row("floor: the same computations and three bare QPainter figures", "floor/study", "ms");
    ratio_row("study window / floor study", "study/change_of_r", "floor/study", 2.0);
    time_row("study: the same over 2 s at 100,000 steps a method, the most it takes",
             "study/most_steps", "ms");
    table.row("study: steps of the order plot, defaults",
              stats_of(data.runs["study/change_of_r"], QStringLiteral("order_steps")), "steps",
              300000.0);
    ratio_row("comparing pointer move / floor cached move", "compare/pointer_move",
              "floor/cached_move", 1.5);
    time_row("readout: pointer jump of 143 px over the plot, window 900 x 650",
             "readout/pointer_jump", "ms");

    // 4. The chart layer alone by number of points.
    {
        std::vector<double> points, median;
        for (const int n : {2000, 20000, 200000}) {
            const std::string name = "chart/points/" + integer(n);
            time_row("chart layer alone, " + integer(n) + " points", name, "ms");
            if (const auto t = median_of(name, time)) {
                points.push_back(n / 1000.0);
                median.push_back(*t);
            }
        }
        table.row("chart layer slope over points (fit of medians)", slope_row(points, median),
                  "ms/1000 points");
    }

    // 3. Start-up.
    time_row("start-up: construct window + first update, first in process",
             "startup/construct_first_in_process", "ms", 150.0);
    table.row(
        "start-up: show() to first frame, first in process",
        stats_of(data.runs["startup/construct_first_in_process"], QStringLiteral("first_frame_ms")),
        "ms");
    time_row("start-up: construct window + first update, again", "startup/construct", "ms");
    table.row("peak RSS of tervalon (Xvfb, SIGTERM after 5 s)", over_processes(rss), "MiB", 80.0,
              rss_error);

    std::printf("Tervalon benchmarks, %s\n\n", data.context.c_str());
    table.print();
    bool failed = table.failed;
    if (!sittings.empty()) {
        Table by_sitting;
        for (const ChartTarget &target : chart_targets) {
            target_row(by_sitting, data, target, ", full run");
            for (auto &[name, sitting] : sittings)
                target_row(by_sitting, sitting, target, ", " + name);
        }
        std::printf("\nThe chart's targets in each sitting\n\n");
        by_sitting.print();
        failed = failed || by_sitting.failed;
    }
    return read_ok && !failed ? 0 : 1;
}
