// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "tools/validate/ngspicerun.h"

#include "model/testonumeri.h"
#include "tools/validate/childprocess.h"
#include "tools/validate/scratchfolder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <numbers>
#include <system_error>

using modello::FaultParameters;
using modello::PiccoCorrente;
using modello::testo_breve;

namespace {

// Turns fault parameters into a netlist, has ngspice solve it in a scratch folder, and evaluates
// the current that comes back. The runner waits for the child process, reads its log and data file
// into strings, and builds a trace that begins at or near t = 0. Interpolation and the peak search
// then work on that trace alone. They rely on rising times and on the minimum of three points that
// the runner enforces.
constexpr const char *netlist_name = "branch.cir";
constexpr const char *output_name = "current.txt";
constexpr const char *log_name = "ngspice.log";

// The rows "time current" after the header line of wrdata.
void read_rows(const std::string &text, SpiceTrace &trace)
{
    // from_chars ignores the locale but does not skip leading blanks, hence the skip before each
    // number. Newlines count as blanks too, so numbers pair up by order, and a time left without a
    // current at the end throws.
    const char *pos = text.data();
    const char *const end = pos + text.size();
    pos = std::find(pos, end, '\n');
    auto skip_blanks = [&] {
        while (pos != end && (*pos == ' ' || *pos == '\t' || *pos == '\n' || *pos == '\r'))
            ++pos;
    };
    for (;;) {
        skip_blanks();
        if (pos == end)
            return;
        double t = 0;
        double i = 0;
        auto [after_t, error_t] = std::from_chars(pos, end, t);
        pos = after_t;
        skip_blanks();
        auto [after_i, error_i] = std::from_chars(pos, end, i);
        pos = after_i;
        if (error_t != std::errc{} || error_i != std::errc{})
            throw SpiceFailure("ngspice wrote a row that is not a pair of numbers");
        trace.t.push_back(t);
        trace.i.push_back(i);
    }
}

std::string version_in(const std::string &log)
{
    const auto start = log.find("ngspice-");
    if (start == std::string::npos)
        return "ngspice";
    // If the log ends right after the version, stop is npos and substr takes everything from start
    // on.
    const auto stop = log.find_first_of(" \t\r\n", start);
    return log.substr(start, stop - start);
}

} // namespace

// SIN takes its phase in degrees, so the fault angle goes in unchanged, while the constant source
// needs radians for std::sin. At 90 degrees the constant source gives the full V_picco.
std::string branch_netlist(const FaultParameters &p, double t_stop, const std::string &output)
{
    const double V_picco = p.V_eff * std::numbers::sqrt2;
    std::string netlist = "* Tervalon fault branch\n";
    // A sine of frequency 0 would get the default frequency 1 / t_stop.
    if (p.f == 0)
        netlist += "V1 source 0 DC "
            + testo_breve(V_picco * std::sin(p.phi_guasto_deg * (std::numbers::pi / 180))) + "\n";
    else
        netlist += "V1 source 0 SIN(0 " + testo_breve(V_picco) + " " + testo_breve(p.f) + " 0 0 "
            + testo_breve(p.phi_guasto_deg) + ")\n";
    netlist += "R1 source branch " + testo_breve(p.R) + "\n";
    netlist += "L1 branch 0 " + testo_breve(p.L) + " IC=0\n";
    netlist += ".options method=trap reltol=1e-9 abstol=1e-12 vntol=1e-9 trtol=0.01\n";
    // The uic keyword makes the run start from IC=0 on the inductor instead of a computed
    // operating point, in which the current would already flow.
    netlist += ".tran 1e-07 " + testo_breve(t_stop) + " 0 1e-06 uic\n";
    // read_rows depends on both settings: wr_vecnames writes the header line it skips, and
    // wr_singlescale writes the time column just once.
    netlist += ".control\nset wr_singlescale\nset wr_vecnames\nrun\n";
    netlist += "wrdata " + output + " l1#branch\n";
    netlist += "quit\n.endc\n.end\n";
    return netlist;
}

SpiceTrace run_ngspice(const FaultParameters &p, double t_stop)
{
    const ScratchFolder folder("tervalon-ngspice");
    {
        std::ofstream netlist(folder.path() / netlist_name, std::ios::binary);
        netlist << branch_netlist(p, t_stop, output_name);
        if (!netlist.flush())
            throw SpiceFailure("cannot write the netlist for ngspice");
    }
    const int status = run_program(folder.path(), {"ngspice", "-b", netlist_name}, log_name);
    const std::string log = read_file(folder.path() / log_name);
    // A status of -1 with text in the log means that the program ran but did not exit normally;
    // that case falls through to the next check, which reports the log.
    if (status == -1 && log.empty())
        throw SpiceFailure("cannot start ngspice (scripts/install-deps installs it)");
    const std::string output = read_file(folder.path() / output_name);
    if (status != 0 || output.empty())
        throw SpiceFailure("ngspice failed:\n" + log);

    SpiceTrace trace;
    trace.version = version_in(log);
    // A run with uic keeps no row for t = 0; the current there is the initial 0.
    trace.t.push_back(0);
    trace.i.push_back(0);
    read_rows(output, trace);
    if (trace.t.size() > 1 && trace.t[1] <= 0) {
        trace.t.erase(trace.t.begin());
        trace.i.erase(trace.i.begin());
    }
    if (trace.t.size() < 3 || trace.t.back() < t_stop * (1 - 1e-9))
        throw SpiceFailure("ngspice stopped early:\n" + log);
    return trace;
}

double current_at(const SpiceTrace &trace, double t)
{
    // The parabola through the three points around t: between points 1 us
    // apart its error is far below that of a straight line.
    const auto after = std::upper_bound(trace.t.begin(), trace.t.end(), t);
    const auto index = static_cast<std::size_t>(after - trace.t.begin());
    // Picks the start of three neighbouring points and keeps them inside the trace. With five
    // points at 0 to 4 us, t = 2.5 us gives index 3 and first 1, while a t past the end gives
    // index 5, clamped to 4, and first 2. Fewer than three points would break the clamp.
    const std::size_t first = std::clamp<std::size_t>(index, 2, trace.t.size() - 1) - 2;
    double value = 0;
    for (std::size_t a = first; a < first + 3; ++a) {
        double weight = trace.i[a];
        for (std::size_t b = first; b < first + 3; ++b)
            if (b != a)
                weight *= (t - trace.t[b]) / (trace.t[a] - trace.t[b]);
        value += weight;
    }
    return value;
}

PiccoCorrente spice_peak(const SpiceTrace &trace, double t_last)
{
    PiccoCorrente best{current_at(trace, t_last), t_last};
    std::size_t top = 0;
    for (std::size_t k = 0; k < trace.t.size() && trace.t[k] <= t_last; ++k)
        if (std::fabs(trace.i[k]) > std::fabs(trace.i[top]))
            top = k;
    if (std::fabs(trace.i[top]) > std::fabs(best.valore))
        best = {trace.i[top], trace.t[top]};
    // The parabola needs a neighbour on both sides, and the right one must lie within t_last so
    // that the vertex cannot fall outside the interval.
    if (top == 0 || top + 1 >= trace.t.size() || trace.t[top + 1] > t_last)
        return best;

    // Newton's form of the parabola through the three points, and its vertex.
    const double t0 = trace.t[top - 1], t1 = trace.t[top], t2 = trace.t[top + 1];
    const double y0 = trace.i[top - 1], y1 = trace.i[top], y2 = trace.i[top + 1];
    const double slope01 = (y1 - y0) / (t1 - t0);
    const double slope12 = (y2 - y1) / (t2 - t1);
    const double curvature = (slope12 - slope01) / (t2 - t0);
    if (curvature == 0)
        return best;
    // The derivative slope01 + curvature * (2 t - t0 - t1) is zero here. For the points (0, 0),
    // (1, 3), (2, 2) the slopes are 3 and -1 and the curvature -2, so the vertex is at 1.25 with
    // the value 3.125.
    const double vertex = (t0 + t1) / 2 - slope01 / (2 * curvature);
    if (vertex < t0 || vertex > t2)
        return best;
    const double value = y0 + slope01 * (vertex - t0) + curvature * (vertex - t0) * (vertex - t1);
    if (std::fabs(value) > std::fabs(best.valore))
        best = {value, vertex};
    return best;
}
