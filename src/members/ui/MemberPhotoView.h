#pragma once
#include <QLabel>

#include <functional>

// A member's photograph on the enrolment form and the personal card. Its
// context menu "사진첨부" (only while the screen allows it) chooses a picture;
// the chosen picture is shown at once and written as the member's BMP file
// only when the screen saves.
class MemberPhotoView : public QLabel {
    Q_OBJECT
public:
    MemberPhotoView(QWidget* parent, std::function<bool()> attachAllowed);

    void choose(const QString& path);            // what "사진첨부" does after its dialog; "" clears
    void showStored(const QString& memberNumber); // the member's own file, when there is one
    void clear();
    const QString& chosenFile() const { return chosen_; }
    // Writes the chosen picture as the member's photograph; false (with the
    // message shown) when it could not be written.
    bool saveChosen(const QString& memberNumber);

private:
    void attach();
    bool showImage(const QString& path);

    std::function<bool()> attachAllowed_;
    QString chosen_;
};
