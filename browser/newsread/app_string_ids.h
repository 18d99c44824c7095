// Ids of the application's own texts.
#pragma once

constexpr unsigned kMsgCloseWithTasks = 4740;
constexpr unsigned kMsgNoSubscribedGroups = 4741;
constexpr unsigned kMsgHomeNotWritable = 4790;
constexpr unsigned kMsgFatalError = 31900;
constexpr unsigned kMsgNewGroupCaption = 31901;
constexpr unsigned kMsgNewGroupText = 31902;
