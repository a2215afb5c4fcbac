#pragma once

#include <QDate>
#include <QString>

namespace boxcraft {

// The texts of the drawing's title block as the Title Block page edits them. Names and texts come
// in two lines: the first in Russian, the second in English.
struct TitleBlock
{
    QString projectName[4];
    QString drawingName[2];
    QString typeText[2];
    QString companyName[2];
    QString specification[2];
    QString designed[2];
    QString inspector[2];
    QString approved[2];
    QDate designedDate = QDate::currentDate();
    QDate inspectorDate = QDate::currentDate();
    QDate approvedDate = QDate::currentDate();
    // Several lines; shown beside the drawing's main title block.
    QString drawingNote;
    // Several lines under the specification; goes with the project data to the project manager.
    QString specificationNote = QStringLiteral("Информация о кабелях указана справочно.\n"
                                               "Кабели в поставку не входят.");

    // The six person names, emptied when there is no project manager program to fill them.
    void clearPersonNames()
    {
        for (QString* name :
             {&designed[0], &designed[1], &inspector[0], &inspector[1], &approved[0], &approved[1]})
            name->clear();
    }
};

} // namespace boxcraft
