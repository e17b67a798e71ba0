#pragma once

#include <QObject>
#include <QTimer>

namespace ordalis {

class ModelResourceSet;
class PreviewModel;

// Checks the lines the preview shows against what the current model is
// offered and hands the findings to the preview's rows. A change of the lines
// or of the model asks for a check, which runs a moment later on the
// user-interface thread: changes in between (typing, a bulk add) make one
// check, so a large document does not hold up the editing.
class PreviewChecker final : public QObject {
    Q_OBJECT

public:
    PreviewChecker(PreviewModel& model, const ModelResourceSet& resources, QObject* parent = nullptr);

    // The lines or the model changed: check soon.
    void schedule();
    // Checks now (a check asked for is done at once).
    void checkNow();
    bool pending() const { return timer_.isActive(); }

    // What the last check found.
    int errors() const { return errors_; }
    int warnings() const { return warnings_; }

    // How long a check waits for further changes.
    static constexpr int kDelayMs = 150;

signals:
    void checked(int errors, int warnings);

private:
    PreviewModel& model_;
    const ModelResourceSet& resources_;
    QTimer timer_;
    int errors_ = 0;
    int warnings_ = 0;
};

}    // namespace ordalis
