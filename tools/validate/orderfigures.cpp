// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "tools/validate/orderfigures.h"

#include "model/faultparameters.h"
#include "model/integratori.h"
#include "model/risultatichiave.h"
#include "model/studiometodo.h"
#include "model/testonumeri.h"
#include "tools/validate/numberformat.h"

#include <numbers>
#include <vector>

using modello::Convergenza;
using modello::convergenza;
using modello::FaultParameters;
using modello::formatta_due_decimali;
using modello::metodi_numerici;
using modello::MetodoNumerico;

namespace {

// Measures how fast the errors of the numerical methods shrink with the step, and hands the
// results over as text for the report template. Each branch goes through convergenza, whose orders
// are stored by the integer value of the method's enumerator. The table and the single figures for
// the defaults share this lookup and its two-decimal format.
std::string order_of(const Convergenza &c, MetodoNumerico method)
{
    return formatta_due_decimali(c.ordine[static_cast<std::size_t>(method)]);
}

std::string orders_table()
{
    struct Branch {
        const char *name;
        FaultParameters p;
    };
    // The inductance that gives a reactance of 10 Ω at 50 Hz, about 0.0318 H, and so X/R 10 with R
    // = 1 Ω.
    const double x_over_r_10 = 10 / (2 * std::numbers::pi * 50);
    // Fields left out of an initializer keep the defaults of FaultParameters, so the X/R 100 row
    // changes just R and the angle.
    const std::vector<Branch> branches{
        {"defaults (X/R 3.14)", {}},
        {"X/R 10 at 230 V, R 1 Ω, φ 0°",
         {.V_eff = 230, .f = 50, .R = 1, .L = x_over_r_10, .phi_guasto_deg = 0}},
        {"the same branch fed by a DC source, f 0, φ 90°",
         {.V_eff = 230, .f = 0, .R = 1, .L = x_over_r_10, .phi_guasto_deg = 90}},
        {"X/R 100, φ 0°", {.R = 0.00314159, .phi_guasto_deg = 0}},
        {"R 1 Ω, L 50 µH (L/R 50 µs)", {.R = 1, .L = 50e-6}},
    };
    std::string table = "| branch | steps dt (ms) | Eulero esplicito | Eulero implicito "
                        "| Regola dei trapezi | steps integrated |\n"
                        "|---|--:|--:|--:|--:|--:|\n";
    // The cells follow the order of metodi_numerici, which has to match the method columns in the
    // header above.
    for (const Branch &b : branches) {
        const Convergenza c = convergenza(b.p);
        table += std::string("| ") + b.name + " | " + significant_text(c.passi.front() * 1000, 4)
            + " to " + significant_text(c.passi.back() * 1000, 4);
        for (const MetodoNumerico method : metodi_numerici)
            table += " | " + order_of(c, method);
        table += " | " + integer_text(c.passi_integrati) + " |\n";
    }
    return table;
}

} // namespace

std::map<std::string, std::string> order_figures()
{
    // The keys below are the names that the template writes between @ signs; renaming one means
    // changing the template too.
    const Convergenza defaults = convergenza(FaultParameters{});
    return {
        {"ORDERS_TABLE", orders_table()},
        {"ORDER_DEF_EXPLICIT", order_of(defaults, MetodoNumerico::eulero_esplicito)},
        {"ORDER_DEF_IMPLICIT", order_of(defaults, MetodoNumerico::eulero_implicito)},
        {"ORDER_DEF_TRAPEZI", order_of(defaults, MetodoNumerico::trapezi)},
    };
}
