#pragma once

#include "data/ui/TfrmFileMain.h"
#include "masters/classification/ClassificationRules.h"

#include <memory>

namespace Ui {
class ClassificationEditPage;
}

// The one design of the four classification windows: a code list with a monthly sales
// forecast, whose default codes are created when it first shows and cannot be deleted.
class TfrmClassification : public TfrmFileMain {
    Q_OBJECT
public:
    ~TfrmClassification() override;

    const ClassificationRules &rules() const { return *m_rules; }

protected:
    TfrmClassification(Classification classification, FileWindowHost &host, QWidget *parent);

    void showEvent(QShowEvent *event) override;

private:
    QWidget *createEditPage();

    std::unique_ptr<ClassificationRules> m_rules;
    std::unique_ptr<Ui::ClassificationEditPage> m_form;
    bool m_defaultsChecked = false;
};

// "Brand"
class TfrmBrand : public TfrmClassification {
    Q_OBJECT
public:
    explicit TfrmBrand(FileWindowHost &host, QWidget *parent = nullptr);
};

// "Category"
class TfrmCategory : public TfrmClassification {
    Q_OBJECT
public:
    explicit TfrmCategory(FileWindowHost &host, QWidget *parent = nullptr);
};

// "Group"
class TfrmGroup : public TfrmClassification {
    Q_OBJECT
public:
    explicit TfrmGroup(FileWindowHost &host, QWidget *parent = nullptr);
};

// "Department"
class TfrmDepartment : public TfrmClassification {
    Q_OBJECT
public:
    explicit TfrmDepartment(FileWindowHost &host, QWidget *parent = nullptr);
};
