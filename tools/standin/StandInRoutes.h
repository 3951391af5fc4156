#pragma once

class StandInServer;

// The stand-in's routes, one function per service area. The program registers all of
// them; a test registers all of them and then scripts faults or adds its own.
namespace StandInRoutes {
void registerAll(StandInServer& server);

// The site-dictionary service: word lookups on the "dict_pc_ovadi" path.
void registerDictRoutes(StandInServer& server);
// Pronunciation files, redirects of every kind and broken answers (routes/VoiceRoutes.cpp).
void registerVoiceRoutes(StandInServer& server);
// The web-search link on the "dict_pc_ovadi" path, c=baike&m=queryResultSearch
// (routes/SearchRoutes.cpp).
void registerSearchRoutes(StandInServer& server);
// The privacy policy and terms of service pages the main window links to (routes/PageRoutes.cpp).
void registerPageRoutes(StandInServer& server);
// The daily-sentence list, its pictures and the sentence web site (routes/DailySentenceRoutes.cpp).
void registerDailySentenceRoutes(StandInServer& server);
} // namespace StandInRoutes
