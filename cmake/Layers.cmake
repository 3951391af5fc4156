# The common widgets of app/ that pages use, by file name; they form lexorin_widgets. A new
# common widget is added here. The forms of the widgets and of the pages go with them.
set(LEXORIN_WIDGET_FILES SpeakerButton ClickLabel MsgBox QGifPushButton ElidedText WindowDragger AppConstants)
set(LEXORIN_WIDGET_FORMS MsgBox)
set(LEXORIN_PAGE_FORMS QueryResultBaseInfo QueryResultPage QueryResultEE QueryResultOxford QueryResultCollins
    QueryResultWindow ResultToolbarWindow SelectSearchEditWindow TranslationPage TranslationFunctionPage
    TranslationBox TranslationLanguage HomePage HomepageDailysentence FloatWidget)
