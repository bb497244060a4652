// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT
//
// Prints the one table of scripts/bench from the JSON files that the benchmark
// binaries wrote (--benchmark_out) and from the peak resident set sizes that the
// script measured, one number in KiB per line of the --rss file.
//
// Every figure is the median, minimum and maximum over the repetitions of a
// benchmark, merged over all the files that hold it (the first construction in
// a process comes from one file per process). Exits with 1 when a benchmark
// reported an error or a figure is missing; a missed target is only shown.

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

struct Samples {
    std::vector<double> values; // seconds, or whatever the row's unit is based on
    std::string error;
};

struct Stats {
    double median;
    double min;
    double max;
};

std::optional<Stats> stats_of(std::vector<double> v)
{
    if (v.empty())
        return std::nullopt;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    const double median = n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
    return Stats{median, v.front(), v.back()};
}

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

double seconds(double value, const QString &unit)
{
    if (unit == QStringLiteral("ns"))
        return value * 1e-9;
    if (unit == QStringLiteral("us"))
        return value * 1e-6;
    if (unit == QStringLiteral("ms"))
        return value * 1e-3;
    return value;
}

struct Data {
    std::map<std::string, Samples> time; // by benchmark name, in seconds
    std::map<std::string, Samples> counters; // by "benchmark name:counter"
    std::string context;
};

bool read_json(const char *path, Data &data)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "bench_table: cannot read %s\n", path);
        return false;
    }
    QJsonParseError parse_error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parse_error);
    if (parse_error.error != QJsonParseError::NoError || !document.isObject()) {
        std::fprintf(stderr, "bench_table: %s is no benchmark output\n", path);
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
        const std::string name
            = base_name(run.value(QStringLiteral("run_name")).toString().toStdString());
        if (run.value(QStringLiteral("error_occurred")).toBool()) {
            data.time[name].error
                = run.value(QStringLiteral("error_message")).toString().toStdString();
            continue;
        }
        if (run.value(QStringLiteral("run_type")).toString() != QStringLiteral("iteration"))
            continue;
        data.time[name].values.push_back(
            seconds(run.value(QStringLiteral("real_time")).toDouble(),
                    run.value(QStringLiteral("time_unit")).toString()));
        for (const QString &key : {QStringLiteral("first_frame_ms"), QStringLiteral("megapixels"),
                                   QStringLiteral("points")}) {
            if (run.contains(key))
                data.counters[name + ":" + key.toStdString()].values.push_back(
                    run.value(key).toDouble());
        }
    }
    return true;
}

bool read_rss(const char *path, Samples &rss)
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
            rss.values.push_back(kib / 1024.0);
        else
            rss.error = "unreadable line in " + std::string(path);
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

std::optional<Stats> scaled(const Samples &s, double factor)
{
    std::vector<double> v = s.values;
    for (double &x : v)
        x *= factor;
    return stats_of(v);
}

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

} // namespace

int main(int argc, char **argv)
{
    Data data;
    Samples rss;
    bool read_ok = true;
    bool have_rss = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.substr(0, 6) == "--rss=") {
            read_ok = read_rss(argv[i] + 6, rss) && read_ok;
            have_rss = true;
        } else {
            read_ok = read_json(argv[i], data) && read_ok;
        }
    }

    Table table;
    const auto time_row
        = [&](const std::string &figure, const std::string &name, const std::string &unit,
              double per_second, std::optional<double> target = std::nullopt) {
              const Samples &s = data.time[name];
              table.row(figure, scaled(s, per_second), unit, target, s.error);
          };

    // 1. The model against the bare loop.
    time_row("model: calcola_corrente_eulero, defaults", "model/calcola_corrente_eulero", "us",
             1e6);
    time_row("model: bare loop, same recurrence, preallocated", "model/bare_loop", "us", 1e6);
    {
        const auto model = stats_of(data.time["model/calcola_corrente_eulero"].values);
        const auto bare = stats_of(data.time["model/bare_loop"].values);
        std::optional<Stats> ratio;
        if (model && bare)
            ratio = Stats{model->median / bare->median, model->min / bare->min,
                          model->max / bare->max};
        table.row("model / bare loop (of medians, mins, maxes)", ratio, "x", 1.3);
    }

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
        time_row("update action, " + label, "update/" + key, "ms", 1e3,
                 key == "default_window" ? std::optional<double>(5.0) : std::nullopt);
    for (const auto &[key, label] : surfaces)
        time_row("repaint only, " + label, "repaint/" + key, "ms", 1e3);
    for (const std::string kind : {"update", "repaint"}) {
        std::vector<double> area, median;
        for (const auto &[key, label] : surfaces) {
            const auto t = stats_of(data.time[kind + "/" + key].values);
            const auto mp = stats_of(data.counters[kind + "/" + key + ":megapixels"].values);
            if (t && mp) {
                area.push_back(mp->median);
                median.push_back(t->median * 1e3);
            }
        }
        const double s = area.size() >= 2 ? slope(area, median) : NAN;
        table.row(kind + " slope over chart pixel area (fit of medians)",
                  std::isfinite(s) ? std::optional<Stats>(Stats{s, NAN, NAN}) : std::nullopt,
                  "ms/Mpixel");
    }

    time_row("readout: pointer move of 5 px over the plot, window 900 x 650",
             "readout/pointer_move", "ms", 1e3, 1.0);
    time_row("readout: pointer jump of 143 px over the plot, window 900 x 650",
             "readout/pointer_jump", "ms", 1e3);

    // 4. The chart layer alone by number of points.
    {
        std::vector<double> points, median;
        for (const int n : {2000, 20000, 200000}) {
            const std::string name = "chart/points/" + integer(n);
            time_row("chart layer alone, " + integer(n) + " points", name, "ms", 1e3);
            const auto t = stats_of(data.time[name].values);
            if (t) {
                points.push_back(n / 1000.0);
                median.push_back(t->median * 1e3);
            }
        }
        const double s = points.size() >= 2 ? slope(points, median) : NAN;
        table.row("chart layer slope over points (fit of medians)",
                  std::isfinite(s) ? std::optional<Stats>(Stats{s, NAN, NAN}) : std::nullopt,
                  "ms/1000 points");
    }

    // 3. Start-up.
    time_row("start-up: construct window + first update, first in process",
             "startup/construct_first_in_process", "ms", 1e3, 150.0);
    {
        const Samples &s = data.counters["startup/construct_first_in_process:first_frame_ms"];
        table.row("start-up: show() to first frame, first in process", stats_of(s.values), "ms");
    }
    time_row("start-up: construct window + first update, again", "startup/construct", "ms", 1e3);
    if (have_rss)
        table.row("peak RSS of tervalon (Xvfb, SIGTERM after 5 s)", stats_of(rss.values), "MiB",
                  80.0, rss.error);
    else
        table.row("peak RSS of tervalon (Xvfb, SIGTERM after 5 s)", std::nullopt, "MiB", 80.0);

    std::printf("Tervalon benchmarks, %s\n\n", data.context.c_str());
    table.print();
    return read_ok && !table.failed ? 0 : 1;
}
