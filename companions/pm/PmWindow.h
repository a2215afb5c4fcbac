#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace boxcraft::pm {

class PmSession;
class ProjectBook;

// The project manager's window: the projects with their boxes, and what can be done with them.
class PmWindow : public QWidget
{
    Q_OBJECT
public:
    PmWindow(ProjectBook& book, PmSession& session, QString languageFolder, QWidget* parent = nullptr);

    // The interface language: 1 Russian, 2 English (from the language files).
    void setLanguage(int language);
    void refresh(qint64 selectBoxId = 0, qint64 selectProjectId = 0);
    qint64 selectedProject() const;
    qint64 selectedBox() const;
    // Whether the configurator is linked: the buttons that talk to it need it.
    void setLinked(bool linked);

    QTreeWidget* tvProjects;
    QPushButton* btNewProject;
    QPushButton* btProjectDetails;
    QPushButton* btAddBox;
    QPushButton* btOpenBox;
    QPushButton* btRename;
    QPushButton* btDuplicate;
    QPushButton* btDelete;
    QSpinBox* sbQuantity;
    QPushButton* btExportBill;
    QPushButton* btExportFolder;
    QPushButton* btImportFolder;

private:
    QString text(const char* label) const;
    void updateButtons();
    bool editProject(qint64 id);
    void newProject();
    void addBox();
    void openBox();
    void renameBox();
    void duplicateBox();
    void deleteSelected();
    void quantityChanged(int quantity);
    void exportBill();
    void exportFolder();
    void importFolder();
    void problem(const QString& text);

    ProjectBook& m_book;
    PmSession& m_session;
    QString m_languageFolder;
    QWidget* m_texts;
    QLabel* m_quantityLabel;
    bool m_linked = false;
    bool m_filling = false;
};

} // namespace boxcraft::pm
