#pragma once

// A results grid of the "Tabular results" page: read-only, with Ctrl+C and
// a context menu ("Copy", "Export CSV…") for taking its values elsewhere.

#include <QTableView>

#include <functional>
#include <string>

class QAction;

namespace fsi {

class GridModel;

class ResultGridView final : public QTableView {
    Q_OBJECT

public:
    explicit ResultGridView(QWidget* parent = nullptr);

    // The selected block as tab-separated text with a heading line (see
    // GridBlockTsv); empty when nothing is selected.
    std::string SelectionTsv() const;
    // Puts SelectionTsv() on the clipboard.
    void CopySelection();

    // Called by "Export CSV…"; the window asks for the file and writes it.
    void SetExportHandler(std::function<void()> handler) { export_ = std::move(handler); }

    QAction* CopyAction() const { return copyAction_; }
    QAction* ExportAction() const { return exportAction_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    const GridModel* Grid() const;

    QAction* copyAction_;
    QAction* exportAction_;
    std::function<void()> export_;
};

}  // namespace fsi
