// The six pick lists built from the code tables: ranks, states, classes and countries.
#include "pages/picklists.h"

#include <QCoreApplication>

#include "datafile/schema.h"
#include "pages/pagefields.h"

namespace vn2 {

namespace {

// The texts are the schema's pick sources, the ones the pages' own lists are filled from; none of
// these needs the open file.
void fillFrom(platform::PickList& list, PickSource source) {
    static const EditModel none;
    pages::FillPickList(list, source, none);
}

} // namespace

void FillChiiList(platform::PickList& list) {
    fillFrom(list, PickSource::Chii);
}

void FillStatusList(platform::PickList& list) {
    fillFrom(list, PickSource::Status);
}

void FillClassList(platform::PickList& list) {
    fillFrom(list, PickSource::Class);
}

void FillPlayCountryList(platform::PickList& list) {
    fillFrom(list, PickSource::PlayCountry);
}

void FillSyozokuList(platform::PickList& list) {
    fillFrom(list, PickSource::Country);
}

void FillCountryFilterList(platform::PickList& list, const EditModel& model) {
    list.clear();
    list.addItemWithData(QCoreApplication::translate("vn2::pages", "すべての国"), -1);
    for (const auto& [code, text] : PickItems(PickSource::Country, model))
        list.addItemWithData(text, code);
    list.setListIndex(0);
}

void FillCitySyozokuList(platform::PickList& list) {
    fillFrom(list, PickSource::RealCountry);
}

} // namespace vn2
