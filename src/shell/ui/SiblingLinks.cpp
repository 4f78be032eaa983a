/*
 * Builds the menu entries that launch the other programs and decides when each is usable. addTo()
 * must run first: it creates one disabled action per entry of SiblingPrograms::links() and records
 * the pair. enable() and enableSurvey() later walk those pairs to set each action's state.
 * Choosing an entry dispatches on the link's launch kind.
 */
#include "shell/ui/SiblingLinks.h"

#include "core/Messages.h"
#include "shell/ShellEnvironment.h"
#include "shell/TdmMMGroupAccess.h"
#include "shell/ui/ChildWindowArea.h"

#include <QMenu>

const QString SiblingLinks::kFormOpenedQuestion =
    QStringLiteral("Form Opened !\r\nWould you like to close all form now ?");

namespace {

const QString kSurveyRight = QStringLiteral("SURVEY");

} // namespace

SiblingLinks::SiblingLinks(const ShellEnvironment &environment, const LogOnValues &logOn,
                           TdmMMGroupAccess &dataModule, Messages &messages,
                           ChildWindowArea &children)
    : m_environment(environment), m_logOn(logOn), m_dataModule(dataModule), m_messages(messages),
      m_children(children) {}

void SiblingLinks::addTo(QMenu *menu) {
    for (const SiblingPrograms::Link &link : SiblingPrograms::links()) {
        // The lambda captures the link by reference, and m_links stores its address. The list
        // returned by links() must therefore stay alive as long as the menu does.
        QAction *action = menu->addAction(link.caption, this, [this, &link] { start(link); });
        action->setEnabled(false);
        m_links.append({&link, action});
    }
}

bool SiblingLinks::hasRight(const QString &accessCode) const {
    return m_dataModule.access().hasRight(accessCode);
}

void SiblingLinks::enable() {
    const auto hasRight = [this](const QString &code) { return this->hasRight(code); };
    // Each action's state comes from SiblingPrograms::isEnabled, given the program folder, the
    // configured links and the data module's rights check.
    for (const auto &[link, action] : std::as_const(m_links))
        action->setEnabled(SiblingPrograms::isEnabled(*link, m_environment.programFolder,
                                                      m_environment.config.links, hasRight));
}

void SiblingLinks::enableSurvey() {
    const bool survey = hasRight(kSurveyRight);
    for (const auto &[link, action] : std::as_const(m_links)) {
        // Only links whose access code is exactly "SURVEY" change here. The others keep the state
        // enable() gave them.
        if (link->accessCode == kSurveyRight)
            action->setEnabled(survey);
    }
}

void SiblingLinks::startSessionProgram(const SiblingPrograms::Link &link) {
    // When checkTime() fails, nothing else happens here: there is no store check and no start.
    if (!m_dataModule.access().checkTime())
        return;
    m_dataModule.checkDefaultStore(m_environment.config.store.defaultStore, m_messages);
    // Only this path reports a failed start. The switch in start() does not look at the result of
    // SiblingPrograms::start.
    if (!SiblingPrograms::start(link, m_environment.programFolder, m_logOn))
        m_messages.error(QStringLiteral("Cannot start ") + link.fileName + QStringLiteral(" !"));
}

void SiblingLinks::start(const SiblingPrograms::Link &link) {
    switch (link.launch) {
    case SiblingPrograms::Launch::Session:
        startSessionProgram(link);
        return;
    case SiblingPrograms::Launch::ClosesFormsFirst:
        // Closing the windows is all that choice does; choosing the link again starts it.
        if (m_children.openCount() > 0) {
            // Whether the answer is Yes or No, the program is not started this time. Yes only
            // closes the open windows.
            if (m_messages.confirm(kFormOpenedQuestion))
                m_children.closeAll();
            return;
        }
        break;
    case SiblingPrograms::Launch::Plain:
        break;
    }
    SiblingPrograms::start(link, m_environment.programFolder, m_logOn);
}
