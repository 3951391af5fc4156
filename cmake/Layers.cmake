# The forms of the pages, by name: they build with the pages' library. Every other form is app/'s.
set(LEXORIN_PAGE_FORMS QueryResultBaseInfo QueryResultPage QueryResultEE QueryResultOxford QueryResultCollins
    QueryResultWindow ResultToolbarWindow SelectSearchEditWindow TranslationPage TranslationFunctionPage
    TranslationBox TranslationLanguage HomePage HomepageDailysentence FloatWidget)
