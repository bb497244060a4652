// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "floorpress.h"

#include "floorfigure.h"
#include "model/correnteeulero.h"
#include "model/faultparameters.h"
#include "model/risultatichiave.h"
#include "model/testonumeri.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QList>
#include <QPointF>
#include <QString>
#include <QVBoxLayout>

using modello::calcola_corrente_eulero;
using modello::corrente_di_picco;
using modello::CurrentTrace;
using modello::FaultParameters;
using modello::formatta_due_decimali;
using modello::rapporto_x_r;

// Sets two result labels beside a floor figure and reruns the current model for a given voltage.
// The constructor fixes the widths and the figure's size, so that a press only computes a trace,
// rewrites both texts and hands the converted points to the figure.
FloorPress::FloorPress(const QSize &figure_size)
    : peak(new QLabel(QStringLiteral("Corrente di Picco Ip (kA): -")))
    , ratio(new QLabel(QStringLiteral("Rapporto X/R: -")))
    , drawn(new FloorFigure)
{
    // As wide as the main window's results column, whatever the texts: a new
    // text lays the labels out again and moves nothing beside them.
    for (QLabel *result : {peak, ratio})
        result->setFixedWidth(45 * result->fontMetrics().averageCharWidth());
    auto *panel = new QGroupBox(QStringLiteral("Parametri di Rete e Guasto"));
    auto *results = new QVBoxLayout(panel);
    // Made without a parent, the labels become the panel's children here, since the layout is
    // already installed on it.
    results->addWidget(peak);
    results->addWidget(ratio);
    results->addStretch();
    drawn->setFixedSize(figure_size);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(drawn);
}

void FloorPress::press(double V_eff)
{
    // Built afresh, so nothing carries over from an earlier press.
    FaultParameters parameters;
    parameters.V_eff = V_eff;
    const CurrentTrace trace = calcola_corrente_eulero(parameters);
    peak->setText(QStringLiteral("Corrente di Picco Ip (kA): ")
                  + QString::fromStdString(formatta_due_decimali(corrente_di_picco(trace) / 1000)));
    ratio->setText(QStringLiteral("Rapporto X/R: ")
                   + QString::fromStdString(formatta_due_decimali(
                       rapporto_x_r(parameters.f, parameters.R, parameters.L))));
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(trace.t.size()));
    // Seconds and amperes become ms and kA: 0.01 and 25000 give (10, 25). The trace must hold a
    // current for each time.
    for (std::size_t k = 0; k < trace.t.size(); ++k)
        points.append(QPointF(trace.t[k] * 1000, trace.i[k] / 1000));
    drawn->set_points(points);
    // set_points schedules no paint. repaint paints a visible figure before press returns, while
    // the labels wait for the event loop.
    drawn->repaint();
}
