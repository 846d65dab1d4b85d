// help_topics.cpp: the action shared by the items of the help lists: the page of the item's
// label from the help-topic table. Leans on menu_tables and dialogs.
#include "ui/dialogs.h"
#include "ui/menu_tables.h"

int32_t HelpTopicBody(int32_t label) {
  for (int i = 0; kHelpTopics[i].label != 0; ++i) {
    if (kHelpTopics[i].label == label) return kHelpTopics[i].body;
  }
  return 0;
}

int ShowHelpTopic(int32_t label) {
  ShowHelpPage(0, HelpTopicBody(label));
  return kMenuStay;
}
