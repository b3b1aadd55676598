/*
 * Builds the "Parameters" page on ScrollingPage's content widget. The constructor places the fixed
 * controls and groups at set positions. The window later calls AddPathAndTime, AddInterferers and
 * AddEdition, and each of them calls SpanControls after creating its group. Until those calls,
 * pathAndTime, interferers, cmbEdition and receiver are null, and TabOrder and ShowEdition
 * dereference them. ShowPathNote rewrites the note label at the top from the study's entries.
 */
#include "ui/ParametersPage.h"

#include "study/PathAndTime.h"
#include "study/StudyParameters.h"
#include "ui/Controls.h"
#include "ui/DistanceCalculatorGroup.h"
#include "ui/GraphicGroup.h"
#include "ui/InterferersGroup.h"
#include "ui/LeftScaleGroup.h"
#include "ui/LocatorCalculatorGroup.h"
#include "ui/PathAndTimeGroup.h"
#include "ui/QtTextLabel.h"
#include "ui/RangesGroup.h"
#include "ui/ReceiverGroup.h"
#include "ui/StationGroup.h"
#include "ui/SystemGroup.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace fsi {

ParametersPage::ParametersPage(QWidget* parent) : ScrollingPage(parent, "scrParameters", "tabParameters")
{
    QWidget* page = Content();
    // The note label starts empty; ShowPathNote fills it.
    lblRmq_ = Label(page, "lblRmq", {73, 7});
    edtProjectName = LabelledEdit(page, "edtProjectName", "Project name  ", {91, 54, 224, 21});
    edtResultsPath = LabelledEdit(page, "edtResultsPath", "Result path ", {93, 88, 222, 21});
    system = new SystemGroup(page);
    wanted = new StationGroup(kWantedStation, page);
    edtDistance = LabelledEdit(page, "edtDistance", "Distance wanted-interferer (km) ", {592, 148, 49, 21});
    interferer = new StationGroup(kInterfererStation, page);
    BtnSwapWantedInterferer =
        Button(page, "BtnSwapWantedInterferer", "Swap Wanted and  Interferer", {448, 352, 185, 24});
    graphic = new GraphicGroup(page);
    leftScale = new LeftScaleGroup(page);
    btninfo = Button(page, "btninfo", "i ?", {488, 413, 80, 25});
    btnOK = Button(page, "btnOK", "OK ! ", {488, 444, 80, 28});
    // Starting from the button's own font keeps its family and size, so only the weight changes.
    QFont bold = btnOK->font();
    bold.setBold(true);
    btnOK->setFont(bold);
    btnDemo = Button(page, "btnDemo", "Demo", {75, 507, 80, 25});
    // Holds the top of the level conversion table; never shown.
    QLineEdit* edtMAXIMUMFS = LabelledEdit(page, "edtMAXIMUMFS", "maximum FS (dBµV/m) ", {127, 548, 32, 21});
    edtMAXIMUMFS->hide();
    // The caption is found by the edit's name with "Label" appended and is hidden as well, so no
    // orphan caption shows.
    page->findChild<QLabel*>(QStringLiteral("edtMAXIMUMFSLabel"))->hide();
    distanceCalculator = new DistanceCalculatorGroup(page);
    locatorCalculator = new LocatorCalculatorGroup(page);
    ranges = new RangesGroup(page);
    Scroll();
}

void ParametersPage::AddPathAndTime()
{
    pathAndTime = new PathAndTimeGroup(Content());
    SpanControls();
}

void ParametersPage::AddInterferers()
{
    interferers = new InterferersGroup(Content());
    SpanControls();
}

void ParametersPage::AddEdition()
{
    cmbEdition = EditionChoice(Content(), {470, 618, 150, 21});
    receiver = new ReceiverGroup(Content());
    SpanControls();
}

void ParametersPage::ShowEdition(bool edition6)
{
    // findChild searches recursively, so the Heff edits inside the two station groups are found
    // from the page content. Each caption is looked up by the same name with "Label" appended.
    for (const char* name : {"edtHeffWanted", "edtHeffInterferer"}) {
        auto* edit = Content()->findChild<QLineEdit*>(QLatin1String(name));
        edit->setEnabled(edition6);
        Content()->findChild<QLabel*>(QLatin1String(name) + QStringLiteral("Label"))->setEnabled(edition6);
    }
    // receiver and interferers are dereferenced here, so AddEdition and AddInterferers must have
    // run first.
    system->ShowEdition(edition6);
    receiver->ShowEdition(edition6);
    interferers->ShowEdition(edition6);
}

void ParametersPage::ShowPathNote(const StudyEntries& entries)
{
    // Index 1 of cmbEdition reads as P.1546-6. Every other index, including 0 and -1, reads as
    // P.1546-1.
    const QString edition =
        entries.cmbEdition == 1 ? QStringLiteral("P.1546-6 (2019)") : QStringLiteral("P.1546-1 (2003)");
    // The "\r" becomes a line break in SetLabelText, so the edition sentence is one line and
    // PathNote's text starts on the next.
    SetLabelText(lblRmq_, QStringLiteral("Based on the propagation curves ITU-R ") + edition + QStringLiteral(".\r") +
                              Q(PathNote(entries)));
}

TabStops ParametersPage::TabOrder()
{
    TabStops stops{this};
    // The left column: "Graphic" and "Demo" under it come before "Left
    // scale" beside them, whose entry lies lower than "Demo".
    Append(stops, NamedControls(Content(), {"edtProjectName", "edtResultsPath"}));
    Append(stops, system->TabOrder());
    Append(stops, graphic->TabOrder());
    // edtMAXIMUMFS keeps its place between Demo and Left scale although it is hidden.
    Append(stops, NamedControls(Content(), {"btnDemo", "edtMAXIMUMFS"}));
    Append(stops, leftScale->TabOrder());
    Append(stops, receiver->TabOrder());
    // The middle column.
    Append(stops, wanted->TabOrder());
    Append(stops, NamedControls(Content(), {"edtDistance"}));
    Append(stops, interferer->TabOrder());
    Append(stops, NamedControls(Content(), {"BtnSwapWantedInterferer", "btninfo", "btnOK"}));
    // pathAndTime, cmbEdition, receiver and interferers are all used below, so this needs all
    // three Add calls first.
    Append(stops, pathAndTime->TabOrder());
    Append(stops, NamedControls(Content(), {"cmbEdition"}));
    // The right column.
    Append(stops, distanceCalculator->TabOrder());
    Append(stops, locatorCalculator->TabOrder());
    Append(stops, ranges->TabOrder());
    // Under all three.
    Append(stops, interferers->TabOrder());
    return stops;
}

}  // namespace fsi
