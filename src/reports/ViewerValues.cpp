#include "reports/ViewerValues.h"

#include <QHash>
#include <QStringList>
#include <functional>

#include "printing/frmView.h"
#include "ui/values/RegistryError.h"

namespace reports {

namespace {

using ViewerSetter = std::function<void(printing::frmView&, const QVariant&)>;

template <class Setter>
ViewerSetter textSetter(Setter setter) {
    return [setter](printing::frmView& v, const QVariant& value) { (v.*setter)(value.toString()); };
}

template <class Setter>
ViewerSetter numberSetter(Setter setter) {
    return [setter](printing::frmView& v, const QVariant& value) { (v.*setter)(value.toInt()); };
}

const QHash<QString, ViewerSetter>& viewerSetters() {
    using printing::frmView;
    static const QHash<QString, ViewerSetter> setters = {
        {QStringLiteral("WhatReport"), numberSetter(&frmView::setWhatReport)},
        {QStringLiteral("ReportType"), numberSetter(&frmView::setReportType)},
        {QStringLiteral("IntFormatType"), numberSetter(&frmView::setIntFormatType)},
        {QStringLiteral("YearNumber"), numberSetter(&frmView::setYearNumber)},
        {QStringLiteral("PreviousMonth"), numberSetter(&frmView::setPreviousMonth)},
        {QStringLiteral("StartDate"), textSetter(&frmView::setStartDate)},
        {QStringLiteral("EndDate"), textSetter(&frmView::setEndDate)},
        {QStringLiteral("ReportDate"), textSetter(&frmView::setReportDate)},
        {QStringLiteral("PatientName"), textSetter(&frmView::setPatientName)},
        {QStringLiteral("Category"), textSetter(&frmView::setCategory)},
        {QStringLiteral("Agency"), textSetter(&frmView::setAgency)},
        {QStringLiteral("DavreType"), textSetter(&frmView::setDavreType)},
        {QStringLiteral("strOptType"), textSetter(&frmView::setstrOptType)},
        {QStringLiteral("UserID"), textSetter(&frmView::setUserID)},
        {QStringLiteral("StartCount"), textSetter(&frmView::setStartCount)},
        {QStringLiteral("Month"), textSetter(&frmView::setMonth)},
        {QStringLiteral("Title"), textSetter(&frmView::setTitle)},
        {QStringLiteral("PatientType"), textSetter(&frmView::setPatientType)},
        {QStringLiteral("strtype"),
         [](frmView& v, const QVariant& value) { v.strtype = value.toString(); }},
    };
    return setters;
}

}  // namespace

void setViewerValues(printing::frmView& viewer, const ViewerValues& values) {
    const auto& setters = viewerSetters();
    for (const auto& [name, value] : values) {
        const auto found = setters.constFind(name);
        if (found == setters.constEnd()) {
            throw ui::RegistryError(QStringLiteral("Viewer value"), name);
        }
        (*found)(viewer, value);
    }
}

QString viewerValuesText(const ViewerValues& values) {
    QStringList parts;
    for (const auto& [name, value] : values) {
        parts << name + QLatin1Char('=') + value.toString();
    }
    return parts.join(QLatin1Char(';'));
}

}  // namespace reports
