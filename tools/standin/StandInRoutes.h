#pragma once

#include "tools/standin/StandInServer.h"

#include <QJsonObject>

// The stand-in's routes, one function per service area. The program registers all of
// them; a test registers all of them and then scripts faults or adds its own.
namespace StandInRoutes {
void registerAll(StandInServer& server);

// The site-dictionary service: word lookups on the "dict_pc_ovadi" path.
void registerDictRoutes(StandInServer& server);
// For the program only: the slow canned word is answered a second late, by hold and release.
void holdBackSlowWords(StandInServer& server);
// Matches a word lookup of the dictionary service for `word`.
StandInMatch wordIs(const QString& word);
// The dictionary service's canned answers by word, as its fixture files hold them.
const QJsonObject& cannedDictAnswers();
// Pronunciation files, redirects of every kind and broken answers (routes/VoiceRoutes.cpp).
void registerVoiceRoutes(StandInServer& server);
// The web-search link on the "dict_pc_ovadi" path, c=baike&m=queryResultSearch
// (routes/SearchRoutes.cpp).
void registerSearchRoutes(StandInServer& server);
// The privacy policy and terms of service pages the main window links to (routes/PageRoutes.cpp).
void registerPageRoutes(StandInServer& server);
// Word suggestions on the "association_word" path, c=word&m=getsuggest (routes/AssociationRoutes.cpp).
void registerAssociationRoutes(StandInServer& server);
// The text translation service on "fyapi_ovadi" and translation speech on the
// "dict_pc_ovadi" path, c=word&m=translatetts (routes/TranslationRoutes.cpp).
void registerTranslationRoutes(StandInServer& server);
// The daily-sentence list, its pictures and the sentence web site (routes/DailySentenceRoutes.cpp).
void registerDailySentenceRoutes(StandInServer& server);
} // namespace StandInRoutes
