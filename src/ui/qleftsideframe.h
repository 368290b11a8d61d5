#pragma once

#include <QFrame>

// The dark side panel of the profile and friends screens, with white texts.
class QLeftSideFrame : public QFrame
{
    Q_OBJECT
public:
    explicit QLeftSideFrame(QWidget *parent = nullptr);
};
