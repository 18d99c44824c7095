/*
 * Describes both compose forms as constant tables, tied together by one layout record each. News()
 * and Mail() hand out references to those records, which last for the whole run, so a caller may
 * hold on to them.
 */
#include "compose/compose_layout.h"

#include "store/msg_fields.h"

namespace {

using namespace ComposeCtl;

// A row with a browse button claims the next control id too: kAttachment is 135, so its button
// must be 136.
constexpr ComposeMainField kNewsMain[] = {
    {kFieldNewsgroups, kNewsgroups, false, false, false, false},
    {kFieldSubject, kSubject, false, false, false, false},
    {kFieldTo, kEmailTo, false, true, true, true},
    {kFieldXAttachment, kAttachment, true, false, false, false},
};

// Row order is the index order of ComposeFieldList. Without show-all, Approved and Control are the
// two rows left unlisted.
constexpr ComposeListField kNewsList[] = {
    {kFieldCc, true, true, true},
    {kFieldBcc, true, true, true},
    {kFieldApproved, false, false, false},
    {kFieldFollowupTo, false, false, true},
    {kFieldDistribution, false, false, true},
    {kFieldKeywords, false, false, true},
    {kFieldSummary, false, false, true},
    {kFieldSender, true, false, true},
    {kFieldOrganization, false, false, true},
    {kFieldReplyTo, true, false, true},
    {kFieldExpires, false, false, true},
    {kFieldFrom, true, false, true},
    {kFieldControl, false, false, false},
};

constexpr ComposeMainField kMailMain[] = {
    {kFieldTo, kMailTo, false, false, true, false},
    {kFieldSubject, kSubject, false, false, false, false},
    {kFieldXAttachment, kAttachment, true, false, false, false},
};

constexpr ComposeListField kMailList[] = {
    {kFieldCc, true, false, true},
    {kFieldBcc, true, false, true},
    {kFieldKeywords, false, false, true},
    {kFieldSender, true, false, true},
    {kFieldOrganization, false, false, true},
    {kFieldReplyTo, true, false, true},
    {kFieldFrom, true, false, true},
};

// The last value must name the control of the table's first row, here kNewsgroups.
const ComposeLayout kNews{kNewsMain, kNewsList, 20596, false, kNewsgroups};
const ComposeLayout kMail{kMailMain, kMailList, 20597, true, kMailTo};

}  // namespace

const ComposeLayout& ComposeLayout::News() { return kNews; }
const ComposeLayout& ComposeLayout::Mail() { return kMail; }
