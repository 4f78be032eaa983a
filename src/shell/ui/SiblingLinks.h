#pragma once

#include "shell/SiblingPrograms.h"

#include <QList>
#include <QObject>
#include <QPair>

class ChildWindowArea;
class Messages;
class QAction;
class QMenu;
class TdmMMGroupAccess;
struct LogOnValues;
struct ShellEnvironment;

// The links that start the chain's other programs: the "&Applications Link" entries, enabled by
// the files present, the settings and the group's rights, and the stock and report programs.
class SiblingLinks : public QObject {
    Q_OBJECT
public:
    static const QString kFormOpenedQuestion;

    SiblingLinks(const ShellEnvironment &environment, const LogOnValues &logOn,
                 TdmMMGroupAccess &dataModule, Messages &messages, ChildWindowArea &children);

    // One entry per link, disabled until enable() runs.
    void addTo(QMenu *menu);
    // After log-on: the files, the settings and the rights decide.
    void enable();
    // After the tree is rebuilt: the links of the survey right follow the right alone.
    void enableSurvey();

    // The stock and report programs: hours checked, the default store checked, then started.
    void startSessionProgram(const SiblingPrograms::Link &link);

private:
    void start(const SiblingPrograms::Link &link);
    bool hasRight(const QString &accessCode) const;

    const ShellEnvironment &m_environment;
    const LogOnValues &m_logOn;
    TdmMMGroupAccess &m_dataModule;
    Messages &m_messages;
    ChildWindowArea &m_children;
    QList<QPair<const SiblingPrograms::Link *, QAction *>> m_links;
};
