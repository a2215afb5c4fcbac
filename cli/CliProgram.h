#pragma once

#include "common/AppPaths.h"

#include <QString>
#include <QStringList>

class QTextStream;

namespace boxcraft::cli {

enum class BillOutput { Text, Csv, Xlsx };
enum class DrawingOutput { None, Pdf, Svg, Dxf };

// A command line, understood.
struct CliArguments
{
    QString command;  // code, marking, enclosures, bom, check, drawing, passport, heat
    QString file;     // the configuration
    int language = 2; // 1 Russian, 2 English: names in the bill, legend words
    BillOutput bill = BillOutput::Text;
    QString xlsxPath;
    DrawingOutput drawing = DrawingOutput::None;
    QString drawingPath;
    int startMode = 0; // drawing: the glands' dimension chains from the centre (0) or the corner (1)
    int boxState = 1;  // drawing: the enclosure's orientation, 1 to 4
    bool drawingLayoutGiven = false; // --start-point or --box-state: refused with other commands
    QString docxPath;                // passport: the .docx to write
    QString pdfPath;                 // passport: the PDF to write
    QString catalogue;               // empty: the one beside the program
    bool help = false;
    QString error; // not empty: the command line is wrong, and why
};

// Exit statuses.
enum ExitStatus {
    kOk = 0,
    kCheckFound = 1,  // check: the file loads, but not all of it was applied
    kHeatFails = 1,   // heat: the type code's temperature class does not hold
    kUsage = 2,       // a wrong command line
    kNotLoaded = 3,   // the file is not a configuration, or could not be loaded
    kNoCatalogue = 4, // the catalogue (or, for a drawing, the block libraries) could not be opened
    kNotWritten = 5,  // bom --xlsx, drawing, passport: the output file could not be written
};

CliArguments parseArguments(const QStringList& arguments);
bool usesGui(const CliArguments& arguments);
QString usage();

// Runs one command: plain text on `out`, errors and warnings on `err`. The drawing command lays
// out texts with fonts, which needs a QGuiApplication (usesGui); the others run in a
// QCoreApplication. `paths` says where the
// catalogue and the language files lie; the user's copies are taken where an installed program has
// made them, else the installed ones.
int run(const CliArguments& arguments, const AppPaths& paths, QTextStream& out, QTextStream& err);

} // namespace boxcraft::cli
